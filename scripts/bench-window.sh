#!/usr/bin/env bash
# The real window measured from outside, under one Xvfb, on the release build:
#  - key to visible change: a key sent with XTest, the window's pixels read
#    back every millisecond (vlmr-key-latency), median and worst of 40 keys
#    moving the main menu's bar; and inside the program, from the probe's
#    trace, key taken to frame begun and to frame presented;
#  - while the guide waits at the main menu: the wake-ups a second of all its
#    threads over 10 s (context switches, from /proc/PID/task/*/status) and
#    its CPU, with no sound device (SDL's dummy audio driver) and with one
#    (the disk driver) two seconds after a tone;
#  - memory (VmHWM), threads while a sound plays and once the device is let
#    go, and the wake-ups and CPU while a beep sounds and the device runs on;
#  - sound: from each key to the first sample of the beep it asked for (the
#    first beep after a quiet while opens the device), and the tone onsets of
#    beeps at irregular moments and of the board game's dice clicks, through
#    SDL's disk audio driver, against the program's own sound log
#    (tone_onsets.py), by how the device stood as each tone came (opened for
#    it, its thread held until it, running); and when pulseaudio is
#    installed, the same through a sound server of our own recorded in real
#    time (a tone broken up shows as more sounds than tones: FAIL).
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
probe=$build/hosts/sdl/vlmr-window-probe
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

# Per thread of process $1: its id with its context switches (the sum of
# its status file's), and "cpu" and its id with its CPU nanoseconds (its
# schedstat's first field).
per_thread() {
  local task
  for task in /proc/"$1"/task/*; do
    awk -v t="${task##*/}" '/ctxt_switches/ {s += $2} END {print t, s}' "$task/status" 2> /dev/null
    awk -v t="${task##*/}" '{print "cpu" t, $1}' "$task/schedstat" 2> /dev/null
  done
}
# Wake-ups a second and CPU in % of one core of every thread of process $1
# over $2 seconds, "WAKEUPS CPU", over the threads there at both ends (a
# thread that ended meanwhile takes its share with it).
growth() {
  local before t0 t1
  before=$(per_thread "$1") t0=$(date +%s%N)
  sleep "$2"
  t1=$(date +%s%N)
  join <(echo "$before" | sort) <(per_thread "$1" | sort) |
    awk -v ns=$((t1 - t0)) '/^cpu/ {c += $3 - $2; next} {w += $3 - $2}
      END {printf "%.6f %.6f", w * 1e9 / ns, c * 100 / ns}'
}
busy() { growth "$1" "$2" | awk '{printf "%.0f wake-ups a second, %.2f%% of a core", $1, $2}'; }
cpu() { growth "$1" "$2" | awk '{printf "%.2f", $2}'; }
wakeups() { growth "$1" "$2" | awk '{printf "%.1f", $1}'; }
threads() { awk '/^Threads/ {print $2}' /proc/"$1"/status; }
# Waits until the latest line of the trace of the kinds $1 (an extended
# regular expression) is of the kind $2, at most $3 seconds; false if it
# never is.
trace_shows() {
  for _ in $(seq $(($3 * 10))); do
    tac "$work/trace" | grep -m1 -E "^($1)" | grep -q "^$2" && return 0
    sleep 0.1
  done
  return 1
}
# Waits until the sound device has been let go since it last opened.
let_go() { trace_shows 'audio-open|audio-close' audio-close 40 || echo "(the sound device was not let go)"; }
memory() { awk '/^VmHWM/ {hwm = $2} /^Threads/ {n = $2} END {printf "%d MB, %d threads", hwm / 1024, n}' /proc/"$1"/status; }
# Waits until the device's thread has been held since the last tone, at most 3 s.
held() { trace_shows 'audio-hold|tone' audio-hold 3 || true; }
irregular_beeps() {
  for pause in 0.31 0.52 0.43 0.37 0.61 0.29 0.47 0.55 0.33 0.41 0.66 0.38 0.45 0.5 0.35; do
    xdotool key x
    sleep "$pause"
  done
}
# The sounds measured: a beep that opens the sound device again, beeps each
# after a quiet second (the device's thread held), beeps at irregular
# moments (keys the main menu does not use), then the board game: QUIZZES
# AND GAMES, TAMSY'S JOURNEY, PLAY THE GAME, and the dice rolling 3 s.
sounds() {
  for _ in 1 2 3 4 5 6 7 8 9; do
    xdotool key x
    held
    sleep 0.3
  done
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
}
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

echo "== the guide, no sound device (SDL's dummy audio driver)"
start_guide SDL_AUDIODRIVER=dummy
sleep 2  # quiet at the main menu
guide_wakeups=$(wakeups "$guide_pid" 10)
echo "wake-ups at the main menu, all threads: $guide_wakeups a second"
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
# The guide's threads, wake-ups and CPU with a sound device: while a beep
# sounds, the device running on, waiting after it, and once it is let go;
# "$@", if given, runs while the first beep sounds.
device_figures() {
  xdotool key x  # a beep, opening the device
  sleep 0.1
  echo "threads while it sounds: $(threads "$guide_pid")"
  "$@"
  held
  xdotool key x  # another, letting the held device on
  sleep 0.1
  echo "while a beep sounds and the device runs on: $(busy "$guide_pid" 0.8)"
  sleep 1.1
  echo "wake-ups at the main menu 2 s after a tone, all threads: $(wakeups "$guide_pid" 10) a second"
  echo "CPU waiting at the main menu after that: $(cpu "$guide_pid" 10)% of a core"
  let_go
  echo "threads once the sound device is let go: $(threads "$guide_pid")"
}

start_guide SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/samples.raw"
device_figures
echo "CPU waiting at the main menu, sound device let go: $(cpu "$guide_pid" 10)% of a core"
sounds
stop_guide
cp "$work/trace" "$work/trace.disk" && cp "$work/sound" "$work/sound.disk"
"$onsets" --key-to-sample "$work/trace" | sed 's/^/disk driver: /'
echo "tone onsets (disk driver, against its thread's own clock, since it was opened again):"
"$onsets" "$work/samples.raw" "$work/sound" --trace "$work/trace" --states "$work/trace" |
  grep -E '^(the device|[0-9]+ tones|FAIL)' || true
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
  stream_latencies() {
    pactl list sink-inputs | grep -i latency | sed 's/^\s*/the streams, as the server tells: /'
  }
  start_guide SDL_AUDIODRIVER=pulseaudio
  device_figures stream_latencies
  sounds
  stop_guide
  cp "$work/trace" "$work/trace.server" && cp "$work/sound" "$work/sound.server"
  "$onsets" --key-to-sample "$work/trace" | sed 's/^/sound server: /'
  echo "tone onsets (recorded in real time):"
  "$onsets" "$work/recorded.raw" "$work/sound" --states "$work/trace" |
    grep -E '^(the device|[0-9]+ tones|FAIL)' || true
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
  echo "memory: $(ratio "${guide_memory%% MB*}" "${peer_memory%% MB*}")"
fi
