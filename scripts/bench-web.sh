#!/usr/bin/env bash
# The web version's budgets, measured in headless Chromium on the built site:
# the title picture within 1 s of opening the page, the title's 5 s, the
# credit's 3 s and the board game's 2.4 s message box within 5%, from a key
# to its beep (the sound's lead ahead of the audio clock, and when the beep is
# heard by the context's output timestamp), and waiting at the main menu
# under 3% of a core (Chromium's renderer). Prints each
# figure ("measured: ..."); run it on a quiet machine.
# Usage: scripts/bench-web.sh [WEB_BUILD_DIR]   (default build/web; build it first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/web}")
[ -f "$build/site/index.html" ] || { echo "bench-web: build the site first (cmake --build $build)"; exit 2; }
tests/web/npm_ci.sh "$build/tests/web/node"
VLMR_SITE="$build/site" VLMR_HEADLESS="$build/native/tools/vlmr-headless" \
  VLMR_PACKAGE="$build/native/package" NODE_PATH="$build/tests/web/node/node_modules" \
  exec node benchmarks/web/web_timing.js
