#!/usr/bin/env bash
# The real window under Xvfb: keys typed into it reach the guide, the window
# shows exactly the headless runner's picture of the same state (the 640x400
# image stretched to 640x480, nearest neighbour), closing the window ends the
# guide with status 0, and with no display it says so in one line, status 1.
# Usage: window_test.sh VLMR VLMR_HEADLESS FIXTURE_DIR
set -uo pipefail
vlmr=$(realpath "$1") headless=$(realpath "$2") fixture=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool xwd convert compare python3; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh brings it)"
    exit 77
  fi
done

# Under the sanitizers, the display libraries (D-Bus, the GL driver unloaded at
# exit) leave allocations that are not the guide's; the leak check of the
# guide's own code is the unit tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
xvfb_pid="" guide_pid=""
cleanup() {
  [ -n "$guide_pid" ] && kill "$guide_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# A display of our own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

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
# The headless picture is taken at the four blink phases (1/8 s apart).
mkdir -p "$work/headless"
cp -r "$fixture" "$work/headless/dir"
cat > "$work/script" << SCRIPT
key Space
key Down 2
png $work/h0.png
wait 0.125
png $work/h1.png
wait 0.125
png $work/h2.png
wait 0.125
png $work/h3.png
SCRIPT
"$headless" --dir "$work/headless/dir" "$work/script" > /dev/null || fail "the headless run failed"

start_guide
xdotool key --delay 150 space
sleep 0.5
xdotool key --delay 150 Down Down
sleep 0.7
xwd -id "$window" -silent | convert xwd:- "$work/window.png" || fail "no screenshot"
size=$(convert "$work/window.png" -format '%wx%h' info:)
[ "$size" = 640x480 ] || fail "the window is $size, not 640x480"
matched=""
for h in 0 1 2 3; do
  convert "$work/h$h.png" -sample '640x480!' "$work/h${h}x.png"
  if compare -metric AE "$work/window.png" "$work/h${h}x.png" null: 2> "$work/ae$h"; then
    matched=$h
    break
  fi
done
if [ -z "$matched" ]; then
  keep=${TMPDIR:-/tmp}/vlmr-window-test-failed
  mkdir -p "$keep" && cp "$work"/*.png "$keep/"
  fail "the window differs from the headless picture ($(cat "$work/ae0") pixels at phase 0); pictures kept in $keep"
fi
echo "ok: the window shows the headless picture exactly (blink phase $matched)"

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
