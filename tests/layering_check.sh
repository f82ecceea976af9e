#!/usr/bin/env bash
# The console and the application include nothing of a host: every arrow of
# the house points down to the console, and each program's entry point lives
# beside its host.
set -euo pipefail
cd "$1"
found=$(grep -rnE '^\s*#\s*include\s*[<"]hosts/' console vlmr vlmgames plotswap prntquiz || true)
if [ -n "$found" ]; then
  echo "FAIL: these include a host:"
  echo "$found"
  exit 1
fi
echo "ok: console/ and the application include no host"
