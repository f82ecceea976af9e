#!/usr/bin/env bash
# scripts/build-jobs.sh on machines made up of a core count (a stand-in nproc)
# and a memory table: a job a core, fewer where the memory would run out, at
# least one, and VLMR_JOBS as given (a bad one refused).
#   build_jobs_test.sh SCRIPTS_DIR
set -uo pipefail
script=$(realpath "$1")/build-jobs.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$STUB_CORES"\n' > "$work/bin/nproc"
chmod +x "$work/bin/nproc"
fail=0

# cores, memory available (kB, or "none" for a table without the line),
# megabytes a job, VLMR_JOBS, expected output, expected status
cases=(
  "16 67108864 512 - 16 0"  # 64 GB: the cores bound it
  "16 2097152 512 - 4 0"    # 2 GB: the memory does
  "2 24000000 512 - 2 0"    # a two-core machine
  "4 307200 512 - 1 0"      # 300 MB: still one job
  "8 none 512 - 8 0"        # no MemAvailable: the cores alone
  "16 2097152 512 3 3 0"    # VLMR_JOBS is taken as it is
  "16 2097152 512 0 - 2"
  "16 2097152 512 many - 2"
)
for c in "${cases[@]}"; do
  read -r cores kib mib jobs expected expected_status <<< "$c"
  if [ "$kib" = none ]; then
    printf 'MemTotal: 1000 kB\n' > "$work/meminfo"
  else
    printf 'MemTotal: 99999999 kB\nMemFree: 1 kB\nMemAvailable: %s kB\n' "$kib" > "$work/meminfo"
  fi
  env_jobs=()
  [ "$jobs" != - ] && env_jobs=(VLMR_JOBS="$jobs")
  out=$(env -u VLMR_JOBS PATH="$work/bin:$PATH" STUB_CORES="$cores" VLMR_MEMINFO="$work/meminfo" "${env_jobs[@]}" \
    "$script" "$mib" 2> "$work/err")
  status=$?
  if [ "$status" -ne "$expected_status" ] || { [ "$expected" != - ] && [ "$out" != "$expected" ]; }; then
    echo "FAIL ($c): printed \"$out\", status $status, $(cat "$work/err")"
    fail=1
  fi
  if [ "$expected_status" -ne 0 ] && ! grep -q "VLMR_JOBS must be a number of jobs" "$work/err"; then
    echo "FAIL ($c): no clear message: $(cat "$work/err")"
    fail=1
  fi
done
[ "$fail" -eq 0 ] && echo "build-jobs: all passed"
exit "$fail"
