#!/usr/bin/env bash
# The window's starting size: the largest whole scale of 640x480 that leaves a
# tenth of the usable display free, under Xvfb with no window manager (where
# the whole screen is usable). On 1280x960, scale 2 would fill the screen
# exactly, so the window opens at 640x480; on 1600x1200, at 1280x960.
# Usage: window_size_test.sh VLMR FIXTURE_DIR
set -uo pipefail
vlmr=$(realpath "$1") fixture=$(realpath "$2")
. "$(dirname "$0")/x_display.sh"
require_tools Xvfb xdotool

# The window's size once it has settled: the same WxH read twice in a row.
settled_size() {
  local size last=""
  for _ in $(seq 50); do
    size=$(xdotool getwindowgeometry --shell "$1" 2> /dev/null |
      awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w "x" h }')
    [ -n "$last" ] && [ "$size" = "$last" ] && { echo "$size"; return; }
    last=$size
    sleep 0.1
  done
  echo "$last"
}

check_size() {  # SCREEN EXPECTED
  start_display "$1"
  rm -rf "$work/run"
  cp -r "$fixture" "$work/run"
  (cd "$work/run" && exec "$vlmr" > /dev/null 2> "$work/stderr") &
  guide_pid=$!
  local window size
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Vellamore Study Guide$' | head -1)
  [ -n "$window" ] || fail "no window appeared on $1: $(cat "$work/stderr")"
  size=$(settled_size "$window")
  [ "$size" = "$2" ] || fail "on a $1 screen the window opens at $size, not $2"
  echo "ok: on a $1 screen the window opens at $size"
  kill "$guide_pid" 2> /dev/null
  wait "$guide_pid" 2> /dev/null
  kill "$xvfb_pid" 2> /dev/null
  wait "$xvfb_pid" 2> /dev/null
  guide_pid="" xvfb_pid=""
}

check_size 1280x960 640x480
check_size 1600x1200 1280x960
