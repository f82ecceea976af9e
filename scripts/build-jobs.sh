#!/usr/bin/env bash
# Prints how many build or test jobs to run at once: one a core, but no more
# than the memory available holds at MIB megabytes a job, and at least one.
# VLMR_JOBS, when set, is used as it is (on a machine shared with others).
#   scripts/build-jobs.sh MIB
# VLMR_MEMINFO: the memory table to read (default /proc/meminfo).
set -euo pipefail
mib_per_job=${1:?usage: scripts/build-jobs.sh MIB_PER_JOB}
if [ -n "${VLMR_JOBS:-}" ]; then
  [[ $VLMR_JOBS =~ ^[1-9][0-9]*$ ]] || {
    echo "VLMR_JOBS must be a number of jobs, not \"$VLMR_JOBS\"" >&2
    exit 2
  }
  echo "$VLMR_JOBS"
  exit 0
fi
jobs=$(nproc)
available_kib=$(awk '$1 == "MemAvailable:" { print $2 }' "${VLMR_MEMINFO:-/proc/meminfo}" 2> /dev/null || true)
if [ -n "$available_kib" ]; then
  by_memory=$((available_kib / 1024 / mib_per_job))
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
[ "$jobs" -lt 1 ] && jobs=1
echo "$jobs"
