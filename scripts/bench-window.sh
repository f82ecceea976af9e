#!/usr/bin/env bash
# Budgets of the real window, measured under Xvfb on the release build:
#  - CPU used while the guide waits for a key at the main menu (budget < 2% of a core);
#  - key event to presented frame, moving the main menu's bar (budget: one display frame);
#  - the notes viewer's page flip: the frame after PgDn (budget: the first frame after the key),
#    measured when the data set has the introduction (DATA/Intro.NTS).
# Usage: scripts/bench-window.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
probe=$build/vlmr/vlmr-window-probe
[ -x "$probe" ] || { echo "bench-window: build $probe first (cmake --build $build)"; exit 2; }
work=$(mktemp -d)
xvfb_pid="" probe_pid=""
keep_trace() { [ -n "${VLMR_BENCH_TRACE:-}" ] && cp "$work/trace" "$VLMR_BENCH_TRACE"; true; }
# The probe ends before its display does, so it leaves quietly.
trap 'keep_trace; [ -n "$probe_pid" ] && kill $probe_pid 2>/dev/null && wait $probe_pid 2>/dev/null; [ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
cp -r "$build/package" "$work/guide"
(cd "$work/guide" && exec "$probe" "$work/trace") &
probe_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Vellamore Study Guide$' | head -1)
xdotool windowfocus "$window"
sleep 9                 # title picture and credit, or the failure screen of a missing picture
xdotool key Down        # leaves a failure screen; at the main menu it moves the bar
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$probe_pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s.%N)
sleep 10
t1=$(ticks); s1=$(date +%s.%N)
cpu=$(echo "($t1 - $t0) / $hz / ($s1 - $s0) * 100" | bc -l)
printf 'CPU waiting at the main menu: %.2f%% of one core (budget < 2%%)\n' "$cpu"

# Key event to the frame that shows it: the first present after the program took the key.
latency() {  # reads the trace from line $1 on
  tail -n +"$1" "$work/trace" | awk -v refresh="$(awk '/^refresh/ {print $2}' "$work/trace")" '
    $1 == "key" && !pending { key = $2; pending = 1 }
    $1 == "present" && pending { d = ($2 - key) * 1000; sum += d; n++; if (d > max) max = d; pending = 0 }
    END { if (n) printf "%d keys, mean %.2f ms, worst %.2f ms (one frame at %s Hz is %.2f ms)\n",
                        n, sum / n, max, refresh, 1000 / refresh }'
}
from=$(($(wc -l < "$work/trace") + 1))
for _ in $(seq 10); do xdotool key Down; sleep 0.3; xdotool key Up; sleep 0.3; done
echo "main menu bar, key to presented frame: $(latency "$from")"

if ls "$work/guide/DATA" | grep -qi '^intro\.nts$'; then
  # The bar is on the second item after the loop above if the title picture
  # was shown (the first Down moved it), on the first if a failure screen took that Down.
  if ls "$work/guide" | grep -qi '^mosshall\.pic$'; then xdotool key Up; sleep 0.3; fi
  xdotool key Return
  sleep 2
  from=$(($(wc -l < "$work/trace") + 1))
  for _ in $(seq 5); do xdotool key Next; sleep 0.4; xdotool key Prior; sleep 0.4; done
  echo "notes viewer page flip, key to presented frame: $(latency "$from")"
else
  echo "notes viewer page flip: not measured (the data set has no DATA/Intro.NTS yet)"
fi
