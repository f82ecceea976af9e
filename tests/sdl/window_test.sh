#!/usr/bin/env bash
# The real window under Xvfb with no window manager: keys typed into it reach
# the guide as the old keyboard's codes, the window shows exactly the headless
# runner's picture of the same state (the 640x400 image stretched to 640x480,
# nearest neighbour), Alt+Enter shows the whole picture at 4:3 centred on the
# screen and back, closing the window ends the guide with status 0, and with
# no display it says so in one line, status 1.
# Usage: window_test.sh VLMR VLMR_HEADLESS FIXTURE_DIR
set -uo pipefail
vlmr=$(realpath "$1") headless=$(realpath "$2") fixture=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
. "$(dirname "$0")/x_display.sh"
require_tools Xvfb xdotool xwd convert compare python3
# A wide screen, so that full screen has black bars left and right.
start_display 1024x600

start_guide() {
  rm -rf "$work/run"
  cp -r "$fixture" "$work/run"
  (cd "$work/run" && exec "$vlmr" > "$work/stdout" 2> "$work/stderr") &
  guide_pid=$!
  window=$(timeout 10 xdotool search --sync --name '^Vellamore Study Guide$' | head -1)
  [ -n "$window" ] || fail "no window appeared: $(cat "$work/stderr")"
  xdotool windowfocus --sync "$window" 2> /dev/null || xdotool windowfocus "$window"
  sleep 0.5
}

# ---- the same keys, headless and in the window --------------------------------
# The title picture is missing from the fixture, so the guide starts on the
# "File not found" screen; a key leads to the main menu, two Downs move its bar.
# Alt+P, F11 and F12 are extended keys the menu does not use (it beeps): had
# Alt+P come as the letter P, or its text as well, the bar would move down, as
# the plain P then does. Each state is pictured at the four blink phases.
mkdir -p "$work/headless"
cp -r "$fixture" "$work/headless/dir"
phases() {  # the script lines that picture the screen as $1-N.png
  for n in 0 1 2 3; do
    echo "png $work/$1-$n.png"
    echo "wait 0.125"
  done
}
{
  echo "key Space"
  echo "key Down 2"
  phases bar3
  echo "type p"
  phases bar4
} > "$work/script"
"$headless" --dir "$work/headless/dir" "$work/script" > /dev/null || fail "the headless run failed"

# Whether the screenshot $1 is the headless picture $2 at some blink phase,
# scaled to $3 (WxH) and placed at $4 (+X+Y) on a black picture of its size.
shows() {
  local shot=$1 state=$2 scaled=$3 at=$4 size n
  size=$(convert "$shot" -format '%wx%h' info:)
  for n in 0 1 2 3; do
    convert -size "$size" xc:black \( "$work/$state-$n.png" -sample "$scaled!" \) -geometry "$at" \
      -composite "$work/expected.png"
    compare -metric AE "$shot" "$work/expected.png" null: 2> /dev/null && return 0
  done
  keep=${TMPDIR:-/tmp}/vlmr-window-test-failed
  mkdir -p "$keep" && cp "$work"/*.png "$keep/"
  return 1
}
window_shot() { xwd -id "$window" -silent | convert xwd:- "$work/window.png" || fail "no screenshot"; }

start_guide
xdotool key --delay 150 space
sleep 0.5
xdotool key --delay 150 Down Down
sleep 0.7
window_shot
size=$(convert "$work/window.png" -format '%wx%h' info:)
[ "$size" = 640x480 ] || fail "the window is $size, not 640x480"
shows "$work/window.png" bar3 640x480 +0+0 ||
  fail "the window differs from the headless picture; pictures kept in $keep"
echo "ok: the window shows the headless picture exactly"

xdotool key --delay 150 alt+p F11 F12
sleep 1.2  # the menu beeps at each, a quarter second apiece
window_shot
shows "$work/window.png" bar3 640x480 +0+0 || fail "Alt+P, F11 or F12 moved the menu bar"
xdotool key p
sleep 0.5
window_shot
shows "$work/window.png" bar4 640x480 +0+0 || fail "the letter P did not move the bar"
echo "ok: Alt+letter, F11 and F12 are keys of their own, not letters"

# ---- full screen without a window manager ---------------------------------------
xdotool key alt+Return
sleep 0.7
xwd -root -silent | convert xwd:- "$work/screen.png" || fail "no screenshot of the screen"
shows "$work/screen.png" bar4 800x600 +112+0 ||
  fail "full screen is not the whole picture at 4:3 in the middle; pictures kept in $keep"
xdotool key alt+Return
sleep 0.7
window_shot
shows "$work/window.png" bar4 640x480 +0+0 || fail "the window did not come back from full screen"
echo "ok: Alt+Enter shows the whole picture at 4:3 centred on the screen, and back"

# ---- closing the window ---------------------------------------------------------
"$here/close_window.py" "$window" || fail "cannot ask the window to close"
for _ in $(seq 100); do kill -0 "$guide_pid" 2> /dev/null || break; sleep 0.05; done
kill -0 "$guide_pid" 2> /dev/null && fail "the guide still runs after its window was closed"
wait "$guide_pid"
status=$?
guide_pid=""
[ "$status" -eq 0 ] || fail "closing the window gave exit status $status, not 0"
[ -s "$work/stderr" ] && fail "the guide wrote to stderr: $(cat "$work/stderr")"
echo "ok: closing the window ends the guide with status 0"

# ---- no display -------------------------------------------------------------------
(cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY "$vlmr" > "$work/stdout" 2> "$work/stderr")
status=$?
[ "$status" -eq 1 ] || fail "without a display the exit status is $status, not 1"
[ -s "$work/stdout" ] && fail "without a display it wrote to stdout"
lines=$(wc -l < "$work/stderr")
[ "$lines" -eq 1 ] || fail "without a display it wrote $lines lines, not one: $(cat "$work/stderr")"
grep -q "no window could be opened" "$work/stderr" || fail "unclear message: $(cat "$work/stderr")"
grep -q "vlmr-headless" "$work/stderr" || fail "the message does not say what to do: $(cat "$work/stderr")"
echo "ok: without a display: $(cat "$work/stderr")"
