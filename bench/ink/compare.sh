#!/usr/bin/env bash
# Runs the inkjs benchmark (bench.js, the shared script, copied unchanged) and our runtime with
# the same method on both benchmark stories, checks that the transcript hashes agree and prints
# the figures side by side; a row whose transcript differs from inkjs's shows no speedup.
#   bench/ink/compare.sh [BUILD_DIR=build/ink-rel] [SECONDS=10] [MODE=first]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build/ink-rel}" && pwd)"
seconds="${2:-10}"
mode="${3:-first}"
ours="$build/bench/ink/dermaga-ink-bench"
stories="$build/bench/ink/stories"
source "$root/bench/RequireRelease.sh"
require_release "$build"
[ -x "$ours" ] || { echo "build $ours first (Release, -DDERMAGA_BENCH=ON)" >&2; exit 1; }

# bench.js finds inkjs as ../node_modules next to itself: give it that layout in a
# temporary folder.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run"
cp "$root/bench/ink/bench.js" "$work/run/bench.js"
ln -s "$root/tools/node_modules" "$work/node_modules"

# The speed of a run against inkjs's, or the mismatch when it did not play the same text.
speedup() {
  if [ "$2" != "$js_hash" ]; then
    echo "hash differs"
  else
    node -e "console.log(($1/$js_rate).toFixed(1)+'x')"
  fi
}
field() { node -e 'const o=JSON.parse(require("fs").readFileSync(0,"utf8"));const p=process.argv[1].split(".");let v=o;for(const k of p)v=v[k];console.log(v)' "$1"; }

status=0
printf '%-10s %-22s %12s %12s %10s %12s  %s\n' story runtime continues/s load_us peak_rss speedup hash
for story in bench text_only; do
  js="$(cd "$work/run" && node --expose-gc bench.js "$stories/$story.json" "$seconds" "$mode")"
  cpp="$("$ours" "$stories/$story.json" "$seconds" "$mode" inkjs)"
  ref="$("$ours" "$stories/$story.json" "$seconds" "$mode" reference)"
  js_rate="$(echo "$js" | field continues_per_s)"
  js_hash="$(echo "$js" | field per_play.sha256_16)"
  cpp_rate="$(echo "$cpp" | field continues_per_s)"
  cpp_hash="$(echo "$cpp" | field per_play.sha256_16)"
  ref_rate="$(echo "$ref" | field continues_per_s)"
  ref_hash="$(echo "$ref" | field per_play.sha256_16)"
  printf '%-10s %-22s %12s %12s %10s %12s  %s\n' "$story" "inkjs $(echo "$js" | field inkjs)" "$js_rate" \
    "$(echo "$js" | field load_story_us)" "$(echo "$js" | field mem.peak_rss)" "1.0x" "$js_hash"
  printf '%-10s %-22s %12s %12s %10s %12s  %s\n' "$story" "engine_ink (inkjs nums)" "$cpp_rate" \
    "$(echo "$cpp" | field load_story_us)" "$(echo "$cpp" | field mem.peak_rss)" \
    "$(speedup "$cpp_rate" "$cpp_hash")" "$cpp_hash"
  printf '%-10s %-22s %12s %12s %10s %12s  %s\n' "$story" "engine_ink (reference)" "$ref_rate" \
    "$(echo "$ref" | field load_story_us)" "$(echo "$ref" | field mem.peak_rss)" \
    "$(speedup "$ref_rate" "$ref_hash")" "$ref_hash"
  if [ "$js_hash" != "$cpp_hash" ]; then
    echo "MISMATCH: $story transcript hashes differ (inkjs $js_hash, ours $cpp_hash)" >&2
    status=1
  fi
done
exit $status
