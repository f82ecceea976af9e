#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs each for SECONDS seconds on a corpus
# seeded from the built package's files. Prints, per target, the runs made and
# the faults found; exits 1 if any target found a fault, whose input is kept
# in build/fuzz/faults/ (replay it: build/fuzz/tests/fuzz/vlmr-fuzz-NAME FILE).
#   scripts/fuzz.sh SECONDS [TARGET...]      (TARGET: board, config, ...; default all)
# VLMR_FUZZ_JOBS: targets run at once (default the number of cores, at most 4).
# The corpora grow in build/fuzz/corpus/ from run to run; remove it to start over.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
cores=$(nproc)
jobs=${VLMR_FUZZ_JOBS:-$((cores < 4 ? cores : 4))}
root=$PWD/build/fuzz

cmake --preset fuzz > /dev/null
cmake --build build/fuzz -j "$jobs" > "$root/build.log" 2>&1 || { tail -40 "$root/build.log"; exit 2; }

package=$root/package
# The shipped files each target starts from.
seeds_for() {
  case $1 in
    field-reader) echo "$package"/CONFIG.VLM "$package"/clues "$package"/DATA/*.{NTS,PLT,CHR,INS,MWD,DTA,QQZ,IMG} ;;
    config) echo "$package"/CONFIG.VLM ;;
    notes) echo "$package"/DATA/*.{NTS,PLT,CHR,INS} ;;
    quotes) echo "$package"/DATA/VLQUOTES.QQZ ;;
    clues) echo "$package"/clues ;;
    passages) echo "$package"/DATA/*.MWD ;;
    board) echo "$package"/DATA/BORDATA.DTA ;;
    danger) echo "$package"/DATA/DANGER.DTA ;;
    plotswap) echo "$package"/DATA/*SWAP.DTA ;;
    printed-quiz) echo "$package"/DATA/VLMRQUIZ.DTA ;;
    street-notes) echo "$package"/DATA/STREET.NTS ;;
    picture) echo "$package"/mosshall.pic "$package"/treasure.PIC "$package"/DATA/*.PIC ;;
    map-sprite | dance-sprite) echo "$package"/DATA/*.IMG ;;
    saved-page) echo "$package"/DATA/screen ;;
    *) echo "no seeds for the fuzz target $1" >&2; return 1 ;;
  esac
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$root"/tests/fuzz/vlmr-fuzz-*; do targets+=("${binary##*/vlmr-fuzz-}"); done
fi

mkdir -p "$root/corpus" "$root/seeds" "$root/faults" "$root/logs"
run_target() {
  local name=$1 seeds=$root/seeds/$1 corpus=$root/corpus/$1 largest=4096 size f
  rm -rf "$seeds" "$root/logs/$name.status"
  mkdir -p "$seeds" "$corpus"
  for f in $(seeds_for "$name"); do
    [ -f "$f" ] || continue
    cp "$f" "$seeds/"
    size=$(stat -c %s "$f")
    [ $((2 * size)) -gt $largest ] && largest=$((2 * size))
  done
  local status=0
  "$root/tests/fuzz/vlmr-fuzz-$name" -max_total_time="$seconds" -max_len="$largest" -timeout=20 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$root/faults/$name-" \
    "$corpus" "$seeds" > "$root/logs/$name.log" 2>&1 || status=$?
  echo "$status" > "$root/logs/$name.status"
}

for name in "${targets[@]}"; do
  [ -x "$root/tests/fuzz/vlmr-fuzz-$name" ] || { echo "no fuzz target $name" >&2; exit 2; }
  seeds_for "$name" > /dev/null
done
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$name" &
done
wait

total_runs=0 total_faults=0
printf '%-14s %12s %7s\n' target runs faults
for name in "${targets[@]}"; do
  log=$root/logs/$name.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  faults=0
  if [ "$(cat "$root/logs/$name.status" 2> /dev/null)" != 0 ]; then faults=1; fi
  printf '%-14s %12s %7s' "$name" "${runs:-?}" "$faults"
  if [ $faults -ne 0 ]; then
    printf '   %s' "$(grep -m1 -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" || true)"
    printf '\n%14s see %s' "" "$log"
  fi
  printf '\n'
  total_runs=$((total_runs + ${runs:-0}))
  total_faults=$((total_faults + faults))
done
printf '%-14s %12s %7s\n' total "$total_runs" "$total_faults"
[ $total_faults -eq 0 ]
