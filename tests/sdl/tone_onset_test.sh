#!/usr/bin/env bash
# The window's sound, read back from SDL's disk audio driver: at the main
# menu every key the menu does not use beeps (among them Alt+letter, F11 and
# F12, typed into the real window under Xvfb), and each beep starts the sound's
# fixed lead after the moment the program asked for it, by the driver's own
# clock: not on the next audio buffer, and not moved when the sound device,
# held after a quiet second or let go after a quiet while, goes on or is
# opened again; once let go, the guide is one thread again (the audio
# subsystem went with the device). The timing bounds are loose
# (a loaded machine delays the driver's thread); scripts/bench-window.sh
# measures the onsets precisely.
# Usage: tone_onset_test.sh VLMR_WINDOW_PROBE TONE_ONSETS_PY FIXTURE_DIR
set -uo pipefail
probe=$(realpath "$1") onsets=$(realpath "$2") fixture=$(realpath "$3")
. "$(dirname "$0")/x_display.sh"
require_tools Xvfb xdotool python3
start_display 800x600

cp -r "$fixture" "$work/run"
(cd "$work/run" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/samples.raw" \
  exec "$probe" --trace "$work/trace" --sound "$work/sound" --let-sound-go 2.5 2> "$work/stderr") &
guide_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Vellamore Study Guide$' | head -1)
[ -n "$window" ] || fail "no window appeared: $(cat "$work/stderr")"
xdotool windowfocus --sync "$window" 2> /dev/null || xdotool windowfocus "$window"
sleep 0.5

# The fixture has no title picture: a key leaves the "File not found" screen.
xdotool key space
sleep 0.5
beeps=0
press() {  # a key the menu beeps at, then a pause of $2 seconds
  xdotool key "$1"
  beeps=$((beeps + 1))
  sleep "$2"
}
press x 0.4
grep -q '^lead' "$work/trace" || fail "the disk audio driver did not open: $(cat "$work/stderr")"
press alt+a 0.45
press F11 0.4
press F12 0.4
xdotool key p  # moves the bar: no beep
sleep 3        # quiet past the 2.5 s the probe keeps the sound device for
# Beeps, the device's thread held in the longer pauses (a quiet second).
for pause in 0.35 0.5 1.6 0.4 0.3 0.45 1.7 0.6 0.35 0.4 0.5 0.3; do press x "$pause"; done
sleep 3  # quiet again: the device let go
threads=$(awk '/^Threads:/ {print $2}' "/proc/$guide_pid/status")
kill "$guide_pid" && wait "$guide_pid" 2> /dev/null
guide_pid=""

[ "$(grep -c ' 800.00 0.250000$' "$work/sound")" -eq "$beeps" ] ||
  fail "$beeps keys should have beeped; the sound log has: $(cat "$work/sound")"
[ "$(wc -l < "$work/sound")" -eq "$beeps" ] || fail "a tone that no key asked for: $(cat "$work/sound")"
echo "ok: x, Alt+A, F11 and F12 each beep once, P does not"

[ "$threads" = 1 ] || fail "$threads threads once the sound device was let go, not 1"
echo "ok: one thread once the sound device is let go"

closes=$(awk '/^audio-close/ {n++} /^audio-open/ && n {reopened = 1} END {print reopened + 0}' "$work/trace")
[ "$closes" -eq 1 ] || fail "the sound device was not let go and opened again in the quiet"
[ "$(awk '/^audio-open/ {n = 0} /^audio-on/ {n++} END {print n}' "$work/trace")" -ge 2 ] ||
  fail "the sound device's thread was not held in the quiet seconds and let on again"
"$onsets" "$work/samples.raw" "$work/sound" --trace "$work/trace" --max-median 1.5 --max-error 15 ||
  fail "the beeps did not start where the program asked for them"
echo "ok: every beep since the sound device was opened again starts at its time plus the fixed lead"
