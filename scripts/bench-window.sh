#!/usr/bin/env bash
# The real window measured from outside, under one Xvfb, on the release build:
#  - key to visible change: a key sent with XTest, the window's pixels read
#    back every millisecond (vlmr-key-latency), median and worst of 40 keys
#    moving the main menu's bar; and inside the program, from the probe's
#    trace, key taken to frame begun and to frame presented;
#  - CPU while the guide waits at the main menu, without a sound device, with
#    one open, and once it has been let go (30 s after the last tone);
#  - memory (VmHWM) and threads;
#  - tone onsets: beeps at irregular moments and the board game's dice clicks,
#    through SDL's disk audio driver, against the program's own sound log
#    (tone_onsets.py), and when pulseaudio is installed, through a sound
#    server of our own recorded in real time.
# With --peer COMMAND (such as a DOS emulator at its prompt) the same window
# figures are taken of that program in the same run, for ratios. Keys for the
# peer are "x" and BackSpace, with the changes of a blinking cursor ignored.
# VLMR_BENCH_KEEP=DIR keeps the traces, sound logs and samples there.
# Usage: scripts/bench-window.sh [--peer COMMAND] [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
peer=""
if [ "${1:-}" = --peer ]; then
  peer=$2
  shift 2
fi
build=$(realpath "${1:-build/release}")
probe=$build/vlmr/vlmr-window-probe
latency=$build/benchmarks/vlmr-key-latency
onsets=$PWD/benchmarks/window/tone_onsets.py
for f in "$probe" "$latency"; do
  [ -x "$f" ] || { echo "bench-window: build $f first (cmake --build $build)"; exit 2; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  if [ -n "${VLMR_BENCH_KEEP:-}" ]; then
    mkdir -p "$VLMR_BENCH_KEEP" && cp "$work"/* "$VLMR_BENCH_KEEP"/ 2> /dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
started() { pids+=("$1"); }

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
started $!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

# CPU of every thread of process $1 over $2 seconds, in % of one core.
cpu() {
  local used0 used1 t0 t1
  used0=$(cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%.0f", s}')
  t0=$(date +%s%N)
  sleep "$2"
  used1=$(cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%.0f", s}')
  t1=$(date +%s%N)
  echo "($used1 - $used0) * 100 / ($t1 - $t0)" | bc -l | xargs printf '%.2f'
}
memory() { awk '/^VmHWM/ {hwm = $2} /^Threads/ {n = $2} END {printf "%d MB, %d threads", hwm / 1024, n}' /proc/"$1"/status; }
median_worst() {  # of the numbers on stdin
  sort -g | awk '{v[NR] = $1} END {if (NR) printf "median %.2f ms, worst %.2f ms", v[int((NR + 1) / 2)], v[NR]}'
}

# The guide in its window with the audio environment given, the full data
# set, tracing; sets guide_pid and window.
start_guide() {
  rm -rf "$work/guide" && cp -r "$build/package" "$work/guide"
  (cd "$work/guide" && exec env "$@" "$probe" --trace "$work/trace" --sound "$work/sound" 2> /dev/null) &
  guide_pid=$!
  started $guide_pid
  window=$(timeout 10 xdotool search --sync --name '^Vellamore Study Guide$' | head -1)
  xdotool windowfocus "$window"
  sleep 9  # the title picture and the credit
}
stop_guide() { kill "$guide_pid" 2> /dev/null && wait "$guide_pid" 2> /dev/null || true; }

# Inside the program, from trace line $1 on: key taken to frame begun and presented.
inside() {
  tail -n +"$1" "$work/trace" | awk '$1 == "take" {t = $2} $1 == "frame" && t {f = $2}
    $1 == "present" && t {print (f - t) * 1000, ($2 - t) * 1000; t = 0}' > "$work/inside"
  echo "taken to frame begun $(cut -d' ' -f1 "$work/inside" | median_worst); to presented $(cut -d' ' -f2 "$work/inside" | median_worst)"
}

echo "== the guide, no sound device"
start_guide SDL_AUDIODRIVER=none
guide_cpu=$(cpu "$guide_pid" 20)
echo "CPU waiting at the main menu: $guide_cpu% of a core"
from=$(($(wc -l < "$work/trace") + 1))
guide_keys=$("$latency" "$window" Down Up 40 | tail -1)
echo "key to visible change: $guide_keys"
echo "inside the program: $(inside "$from")"
guide_memory=$(memory "$guide_pid")
echo "memory: $guide_memory"
stop_guide

echo "== the guide, sound through the disk audio driver"
start_guide SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/samples.raw"
xdotool key x  # a beep: the device is open, and stays so for 30 s
sleep 1
guide_cpu_sound=$(cpu "$guide_pid" 20)
echo "CPU waiting at the main menu, sound device open: $guide_cpu_sound% of a core"
guide_memory_sound=$(memory "$guide_pid")
echo "memory: $guide_memory_sound"
sleep 10  # 31 s after the beep the device has been let go
grep -q '^audio-close' "$work/trace" || echo "(the sound device was not let go)"
guide_cpu_let_go=$(cpu "$guide_pid" 20)
echo "CPU waiting at the main menu, sound device let go: $guide_cpu_let_go% of a core"
# Beeps at irregular moments: keys the main menu does not use.
irregular_beeps() {
  for pause in 0.31 0.52 0.43 0.37 0.61 0.29 0.47 0.55 0.33 0.41 0.66 0.38 0.45 0.5 0.35; do
    xdotool key x
    sleep "$pause"
  done
}
# Beeps, then the board game:
# QUIZZES AND GAMES, TAMSY'S JOURNEY, PLAY THE GAME, and the dice rolling 3 s.
irregular_beeps
xdotool key Down Return
sleep 1
xdotool key Down Down Down Return
sleep 2
xdotool key Return
sleep 4
xdotool key space
sleep 3
xdotool key space
sleep 2
stop_guide
cp "$work/trace" "$work/trace.disk" && cp "$work/sound" "$work/sound.disk"
echo "tone onsets (disk driver, against its thread's own clock): $("$onsets" "$work/samples.raw" "$work/sound" --trace "$work/trace" | tail -1)"
awk 'NF == 3 && $2 == "40.00" {if (p) print ($1 - p) * 1000; p = $1}' "$work/sound" > "$work/clicks"
echo "dice clicks asked for: $(wc -l < "$work/clicks") intervals, $(median_worst < "$work/clicks")"

if command -v pulseaudio > /dev/null && command -v parec > /dev/null; then
  echo "== the guide, sound through a sound server of our own (pulseaudio, a null sink recorded)"
  mkdir -p "$work/pulse"
  export XDG_RUNTIME_DIR=$work/pulse
  HOME=$work/pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    --load="module-null-sink sink_name=bench rate=48000" --load=module-native-protocol-unix \
    > /dev/null 2>&1 &
  started $!
  for _ in $(seq 100); do pactl info > /dev/null 2>&1 && break; sleep 0.05; done
  # Another program's silence keeps the sink running, as on a desktop in use.
  pacat -p --raw --format=float32le --rate=48000 --channels=1 < /dev/zero &
  started $!
  parec --device=bench.monitor --format=float32le --rate=48000 --channels=1 --raw > "$work/recorded.raw" &
  started $!
  start_guide SDL_AUDIODRIVER=pulseaudio
  xdotool key x
  sleep 1
  guide_cpu_server=$(cpu "$guide_pid" 20)
  echo "CPU waiting at the main menu, sound server device open: $guide_cpu_server% of a core"
  irregular_beeps
  stop_guide
  cp "$work/trace" "$work/trace.server" && cp "$work/sound" "$work/sound.server"
  echo "tone onsets (recorded in real time): $("$onsets" "$work/recorded.raw" "$work/sound" | tail -1)"
fi

if [ -n "$peer" ]; then
  echo "== the peer: $peer"
  mkdir -p "$work/peer"
  start_peer() {
    before=$(xdotool search --onlyvisible --name . 2> /dev/null | sort || true)
    (cd "$work/peer" && exec env HOME="$work/peer" "$@" $peer > "$work/peer.log" 2>&1) &
    peer_pid=$!
    started $peer_pid
    peer_window=""
    for _ in $(seq 100); do
      peer_window=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name . 2> /dev/null | sort) | head -1)
      [ -n "$peer_window" ] && break
      sleep 0.1
    done
    xdotool windowfocus "$peer_window"
    sleep 5
  }
  start_peer SDL_AUDIODRIVER=none
  peer_cpu=$(cpu "$peer_pid" 20)
  echo "CPU waiting at its prompt: $peer_cpu% of a core"
  peer_keys=$("$latency" "$peer_window" x BackSpace 40 3 | tail -1)
  echo "key to visible change: $peer_keys"
  peer_memory=$(memory "$peer_pid")
  echo "memory: $peer_memory"
  kill "$peer_pid" && wait "$peer_pid" 2> /dev/null || true
  start_peer SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
  peer_cpu_sound=$(cpu "$peer_pid" 20)
  echo "CPU waiting at its prompt, sound device open: $peer_cpu_sound% of a core"
  kill "$peer_pid" && wait "$peer_pid" 2> /dev/null || true

  ratio() { echo "$1 / $2" | bc -l | xargs printf '%.2f'; }
  g=$(echo "$guide_keys" | awk '{print $2}') p=$(echo "$peer_keys" | awk '{print $2}')
  echo "== ratios, guide / peer"
  echo "key to visible change (median): $(ratio "$g" "$p")"
  echo "CPU waiting, no sound device: $(ratio "$guide_cpu" "$peer_cpu")"
  echo "CPU waiting, sound device open: $(ratio "$guide_cpu_sound" "$peer_cpu_sound")"
  echo "memory: $(ratio "${guide_memory%% MB*}" "${peer_memory%% MB*}")"
fi
