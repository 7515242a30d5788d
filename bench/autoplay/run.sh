#!/usr/bin/env bash
# The whole run played by the autoplay bot, headless with the embedded server, from a fresh
# data folder: its wall time and peak memory (goals: 30 s and 200 MiB), then the check that the
# server's exported scores (dermaga-admin scores export --format csv) hold the run's final
# scores for the account, session by session.
#   bench/autoplay/run.sh [BUILD_DIR] [SEED]
# BUILD_DIR is a Release build with -DDERMAGA_BENCH=ON (default build/bench), with the targets
# dermaga and dermaga-admin built.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/RequireRelease.sh
build=$(realpath "${1:-build/bench}")
seed=${2:-1}
require_release "$build"
game="$build/game/app/dermaga"
admin="$build/gameserver/dermaga-admin"
for tool in "$game" "$admin"; do
  [ -x "$tool" ] || { echo "missing $tool: cmake --build $build --target dermaga dermaga-admin" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
/usr/bin/time -v -o "$work/time.txt" "$game" --autoplay --seed "$seed" --data-dir "$work/data" \
  >"$work/summary.txt" 2>"$work/log.txt" || status=$?
grep '^autoplay' "$work/summary.txt" || true
wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
rss_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
echo "autoplay full run: wall $wall, peak RSS $((rss_kb / 1024)) MiB (goals: 0:30, 200 MiB)"
[ "$status" -eq 0 ] || { echo "the bot's run failed ($status); the game's log: $work/log.txt" >&2; tail -20 "$work/log.txt" >&2; exit 1; }

"$admin" scores export --format csv --config "$work/data/server/server.toml" >"$work/scores.csv"
account=$(sed -n 's/^autoplay: server holds [0-9]* session(s) of //p' "$work/summary.txt")
checked=0
while read -r event session points; do
  # k,l,m,p,r of that row, as the summary prints them.
  row=$(awk -F, -v e="$event" -v s="$session" -v w="$account" \
    '$1 == e && $3 == w && $8 == s { print $9, $10, $11, $12, $13 }' "$work/scores.csv")
  if [ "$row" != "$points" ]; then
    echo "the export lacks event $event session $session of $account with scores $points:" >&2
    cat "$work/scores.csv" >&2
    exit 1
  fi
  checked=$((checked + 1))
done < <(sed -n 's/^autoplay:   event \([0-9]*\) session \([0-9]*\): scores \([0-9 ]*\),.*/\1 \2 \3/p' \
  "$work/summary.txt")
[ "$checked" -gt 0 ] || { echo "the summary names no stored scores" >&2; exit 1; }
echo "the exported scores hold the run's $checked session(s) of $account"
