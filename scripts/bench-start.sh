#!/usr/bin/env bash
# Start-up to the main menu, headless: the whole process of vlmr-headless on
# a copy of the shipped data set, from exec to the main menu's first key read
# (the title picture's 5 s pass on the virtual clock), over many runs.
# Usage: scripts/bench-start.sh [BUILD_DIR] [RUNS]   (default build/release, 200)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
runs=${2:-200}
headless=$build/tools/vlmr-headless
[ -x "$headless" ] || { echo "bench-start: build $headless first"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/package/." "$work/"
printf 'wait 6\n' > "$work/to-main-menu"
cd "$work"
"$headless" to-main-menu > /dev/null  # warm the file cache
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$headless" to-main-menu > /dev/null
  echo $(( $(date +%s%N) - start ))
done | sort -n | awk -v runs="$runs" '
  { t[NR] = $1 / 1e6 }
  END { printf "start-up to the main menu, headless, %d runs: median %.2f ms, fastest %.2f ms, slowest %.2f ms\n",
               runs, t[int((NR + 1) / 2)], t[1], t[NR] }'
