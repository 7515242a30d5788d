#!/usr/bin/env bash
# SubmitSave with 20 KB saves against dermaga-server (SQLite) next to nginx answering a static
# 200, in the same run, both pinned to the same two cores and the load generator to others.
# Each row also shows the CPU time the serving processes spent per answer, which varies less
# than the rates on a shared machine and shows where a rate ratio comes from.
#   bench/gameserver/compare.sh [BUILD_DIR] [SECONDS]
# BUILD_DIR is a Release build with -DDERMAGA_BENCH=ON (default build/server-rel).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/server-rel}")
seconds=${2:-10}
players=64
bin="$build/gameserver"
load="$build/bench/gameserver/gameserver_load"
source bench/RequireRelease.sh
require_release "$build"
for tool in "$bin/dermaga-server" "$bin/dermaga-admin" "$load"; do
  [ -x "$tool" ] || { echo "missing $tool: cmake --build $build --target dermaga-server dermaga-admin gameserver_load" >&2; exit 1; }
done
nginx=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$nginx" ] || { echo "nginx is not installed (scripts/bootstrap installs it)" >&2; exit 1; }

cores=$(nproc)
if [ "$cores" -ge 4 ]; then
  server_cpus="0,1"; load_cpus="2-$((cores - 1))"
else
  server_cpus="0-$((cores - 1))"; load_cpus="0-$((cores - 1))"
  echo "note: only $cores cores, so server and load generator share them" >&2
fi

work=$(mktemp -d /tmp/dermaga-compare-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# The game server with one bench account per connection.
port=$(free_port)
"$bin/dermaga-admin" init --config "$work/server.toml" --port "$port" >/dev/null 2>&1
{
  echo "wemp,name,gender,branch,division,password"
  for i in $(seq 1 $players); do printf 'bench%04d,Bench %d,male,,,bench-password\n' "$i" "$i"; done
} >"$work/players.csv"
"$bin/dermaga-admin" user import --config "$work/server.toml" "$work/players.csv" >/dev/null 2>&1
taskset -c "$server_cpus" "$bin/dermaga-server" --config "$work/server.toml" >"$work/server.out" 2>"$work/server.log" &
pids+=($!)

# nginx with the same worker count as the server's cores.
nginx_port=$(free_port)
mkdir -p "$work/nginx"
user_line=""
[ "$(id -u)" -eq 0 ] && user_line="user root;"
cat >"$work/nginx/nginx.conf" <<CONF
$user_line
worker_processes 2;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log warn;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  client_max_body_size 4m;
  keepalive_requests 1000000;
  server {
    listen 127.0.0.1:$nginx_port;
    location / { return 200 "ok"; }
  }
}
CONF
taskset -c "$server_cpus" "$nginx" -c "$work/nginx/nginx.conf" -p "$work/nginx" &
pids+=($!)

for _ in $(seq 100); do
  grep -q "listening on" "$work/server.out" 2>/dev/null && break
  sleep 0.1
done
grep -q "listening on" "$work/server.out" || { cat "$work/server.log" >&2; exit 1; }
sleep 0.5

load_for() { taskset -c "$load_cpus" "$load" --port "$2" --players $players --threads 4 --seconds "$1" "${@:3}"; }
run() { load_for "$seconds" "$@"; }
# CPU time in clock ticks of the processes given and their threads.
ticks() { for pid in "$@"; do awk '{ print $14 + $15 }' "/proc/$pid/stat"; done | awk '{ t += $1 } END { print t }'; }
# Runs one load and appends the CPU the serving processes spent on each answer, in µs.
measured() {
  local serving=$1 before after line
  shift
  read -ra serving <<<"$serving"
  before=$(ticks "${serving[@]}")
  line=$(run "$@")
  after=$(ticks "${serving[@]}")
  awk -v line="$line" -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN {
    match(line, /requests=[0-9]+/); n = substr(line, RSTART + 9, RLENGTH - 9)
    printf "%s cpu_us=%.0f\n", line, (n > 0 ? t * 1e6 / hz / n : 0) }'
}
server_pid=${pids[0]}
nginx_pids="${pids[1]} $(pgrep -P "${pids[1]}" | tr '\n' ' ')"
nginx_line=$(measured "$nginx_pids" "$nginx_port" --static)
# The same bodies to the game server on a path it does not serve: its HTTP layer alone.
http_line=$(measured "$server_pid" "$port" --static --expect-status 404)
# The bench accounts log in first, outside the measured run (a login hashes a password).
load_for 1 "$port" --config "$work/server.toml" >/dev/null
save_line=$(measured "$server_pid" "$port" --config "$work/server.toml" --no-login)
paced_line=$(measured "$server_pid" "$port" --config "$work/server.toml" --rate 1000 --no-login)

value() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }
nginx_rate=$(value per_second "$nginx_line")
save_rate=$(value per_second "$save_line")
echo "server and nginx on cpus $server_cpus, load generator on cpus $load_cpus, $players connections, ${seconds}s each"
printf '%-34s %10s %9s %9s %7s %12s\n' "run" "per second" "p50 ms" "p99 ms" "errors" "CPU µs/req"
for row in "nginx static 200|$nginx_line" "dermaga-server HTTP only (404)|$http_line" \
  "SubmitSave 20 KB|$save_line" "SubmitSave 20 KB at 1,000/s|$paced_line"; do
  name=${row%%|*}
  line=${row#*|}
  printf '%-34s %10s %9s %9s %7s %11s\n' "$name" "$(value per_second "$line")" "$(value p50_ms "$line")" \
    "$(value p99_ms "$line")" "$(value errors "$line")" "$(value cpu_us "$line")"
done
awk -v s="$save_rate" -v n="$nginx_rate" 'BEGIN { printf "SubmitSave rate is %.1f%% of nginx static\n", 100 * s / n }'
