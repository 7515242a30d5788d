#!/usr/bin/env bash
# Window frame time against the headless frame of the same scene, at 1280 x 720 under Xvfb
# with Mesa's software renderer (llvmpipe).
#   bench/desktop/run.sh [BUILD_DIR]
# BUILD_DIR is a Release build with -DDERMAGA_BENCH=ON (default build/desktop-rel).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/desktop-rel}")
bench="$build/bench/desktop/engine_desktop_bench"
[ -x "$bench" ] || { echo "missing $bench: cmake --build $build --target engine_desktop_bench" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed (scripts/bootstrap installs it)" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
exec xvfb-run -a -s "-screen 0 1280x720x24" "$bench" --benchmark_counters_tabular=true "${@:2}"
