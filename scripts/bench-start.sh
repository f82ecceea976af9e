#!/usr/bin/env bash
# Start-up to the main menu, headless: the whole process of vlmr-headless on
# a copy of the shipped data set, from exec to the main menu's key read (the
# title picture's 5 s and the credit's 3 s pass on the virtual clock, and the
# menu is shown by the ninth second), over many runs. Each run is timed with
# the shell's own clock, so nothing but the runner is started.
# Usage: scripts/bench-start.sh [BUILD_DIR] [RUNS]   (default build/release, 200)
set -euo pipefail
export LC_ALL=C  # a decimal point in EPOCHREALTIME
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
runs=${2:-200}
headless=$build/tools/vlmr-headless
[ -x "$headless" ] || { echo "bench-start: build $headless first"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/package/." "$work/"
printf 'wait 9\n' > "$work/to-main-menu"
printf 'wait 9\nshow\n' > "$work/show-main-menu"
cd "$work"
# The run ends where it is meant to: at the main menu (this also warms the file cache).
"$headless" show-main-menu | grep -q "MAIN MENU" ||
  { echo "bench-start: the run does not end at the main menu"; exit 1; }
for ((run = 0; run < runs; run++)); do
  start_us=${EPOCHREALTIME/./}
  "$headless" to-main-menu > /dev/null
  end_us=${EPOCHREALTIME/./}
  echo $((end_us - start_us))
done | sort -n | awk -v runs="$runs" '
  { t[NR] = $1 / 1e3 }
  END { printf "start-up to the main menu, headless, %d runs: median %.2f ms, fastest %.2f ms, slowest %.2f ms\n",
               runs, t[int((NR + 1) / 2)], t[1], t[NR] }'
