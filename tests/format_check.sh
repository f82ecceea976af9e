#!/usr/bin/env bash
# Every C++ source of the repository is laid out as .clang-format says.
set -euo pipefail
cd "$1"
command -v clang-format > /dev/null || { echo "clang-format is not installed"; exit 77; }
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
