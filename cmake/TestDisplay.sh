#!/usr/bin/env bash
# One X server (Xvfb) for every window test of a CTest run. Starting one per test made
# parallel runs race for display numbers and reach each other's servers.
#   TestDisplay.sh start DIR         starts the server, notes its display and cookie in DIR
#   TestDisplay.sh stop DIR          stops it
#   TestDisplay.sh run DIR CMD ...   runs CMD on it (without a display when none was started,
#                                    so the window tests say why they cannot run)
set -euo pipefail
action=$1
dir=$2
shift 2

# Whether the server noted in DIR still runs (a pid left by a run that never stopped its
# server may belong to another process now).
running() {
  [ -f "$dir/pid" ] && [ "$(cat "/proc/$(cat "$dir/pid")/comm" 2>/dev/null)" = Xvfb ]
}

stop() {
  if running; then
    local pid
    pid=$(cat "$dir/pid")
    kill "$pid"
    for _ in $(seq 100); do
      [ -d "/proc/$pid" ] || break
      sleep 0.05
    done
  fi
  rm -f "$dir/pid" "$dir/display"
}

case $action in
start)
  stop
  mkdir -p "$dir"
  # A cookie that fits any display number: the server picks its own free number.
  (
    umask 077
    {
      printf '\xff\xff\x00\x00\x00\x00\x00\x12MIT-MAGIC-COOKIE-1\x00\x10'
      head -c 16 /dev/urandom
    } >"$dir/Xauthority"
  )
  : >"$dir/announced"
  Xvfb -displayfd 3 -auth "$dir/Xauthority" -nolisten tcp -noreset -screen 0 1280x720x24 \
    </dev/null >"$dir/xvfb.log" 2>&1 3>"$dir/announced" &
  echo $! >"$dir/pid"
  # The server writes its display number once it accepts clients.
  for _ in $(seq 300); do
    if grep -qx '[0-9][0-9]*' "$dir/announced" && [ -z "$(tail -c 1 "$dir/announced")" ]; then
      mv "$dir/announced" "$dir/display"
      echo "X server on :$(cat "$dir/display") for the window tests"
      exit 0
    fi
    kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
    sleep 0.1
  done
  echo "the X server did not start:" >&2
  cat "$dir/xvfb.log" >&2
  stop
  exit 1
  ;;
stop)
  stop
  ;;
run)
  if [ -f "$dir/display" ] && running; then
    # SDL would fall back to its offscreen driver when the server cannot be reached, and the
    # test would pass without the window it means to test.
    export DISPLAY=":$(cat "$dir/display")" XAUTHORITY="$dir/Xauthority" SDL_VIDEODRIVER=x11
  else
    unset DISPLAY
  fi
  exec "$@"
  ;;
*)
  echo "usage: $0 start|stop|run DIR [COMMAND ...]" >&2
  exit 2
  ;;
esac
