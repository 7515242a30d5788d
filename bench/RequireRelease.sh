# Sourced by the comparison scripts: figures from a build that is not optimised say nothing
# about speed, so they refuse one.
#   require_release BUILD_DIR
require_release() {
  local type
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$1/CMakeCache.txt" 2>/dev/null)
  if [ "$type" != Release ]; then
    echo "$1 is a ${type:-unconfigured} build: compare a Release build" \
      "(cmake -DCMAKE_BUILD_TYPE=Release -DDERMAGA_BENCH=ON)" >&2
    exit 1
  fi
}
