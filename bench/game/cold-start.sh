#!/usr/bin/env bash
# Cold start of the game: wall time from the process's start to the splash's first frame and to
# the title's prompt on screen, headless and in the window (1280 x 720 under Xvfb with Mesa's
# software renderer), with the peak RSS of the run. Medians of RUNS starts each.
#   bench/game/cold-start.sh [BUILD_DIR] [RUNS]
# BUILD_DIR is a Release build (default build/bench).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/bench}")
runs=${2:-5}
source bench/RequireRelease.sh
require_release "$build"
game="$build/game/app/dermaga"
[ -x "$game" ] || { echo "missing $game: cmake --build $build --target dermaga" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
script=$(realpath bench/game/play/title.play)

# Runs the game once and prints "splash_ms title_ms peak_rss_kib" from its own stdout lines.
measure='
import subprocess, sys, time, resource
start = time.monotonic()
game = subprocess.Popen(sys.argv[1:], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
marks = {}
for line in game.stdout:
    for mark in ("splash shown", "title shown"):
        if line.startswith(mark) or line.rstrip().endswith(mark):
            marks.setdefault(mark, (time.monotonic() - start) * 1000)
code = game.wait()
rss = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
if code != 0 or len(marks) != 2:
    sys.exit("the game did not reach the title (exit %d)" % code)
print("%.0f %.0f %d" % (marks["splash shown"], marks["title shown"], rss))
'
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
run_mode() {
  local mode=$1 work
  shift
  work=$(mktemp -d /tmp/dermaga-cold-start-XXXXXX)
  for _ in $(seq "$runs"); do
    rm -rf "$work/data"
    "$@" python3 -c "$measure" "$game" --data-dir "$work/data" --play-script "$script" "${extra[@]}"
  done >"$work/figures"
  printf '%-34s %10s %10s %14s\n' "$mode" "$(cut -d' ' -f1 "$work/figures" | median)" \
    "$(cut -d' ' -f2 "$work/figures" | median)" \
    "$(( $(cut -d' ' -f3 "$work/figures" | median) / 1024 ))"
  rm -rf "$work"
}
printf '%-34s %10s %10s %14s\n' "cold start (median of $runs)" "splash ms" "title ms" "peak RSS MiB"
extra=(--headless)
run_mode "headless" env
extra=(--width 1280 --height 720)
run_mode "window 1280x720, Xvfb + llvmpipe" xvfb-run -a -s "-screen 0 1280x720x24"
