#!/bin/sh
# Installs the browser tests' npm packages (playwright-core and axe-core, as
# the committed lock file has them) into DIR, once; no browser is downloaded.
# Usage: npm_ci.sh DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dir=$1
if [ -f "$dir/node_modules/playwright-core/package.json" ] && cmp -s "$here/package-lock.json" "$dir/package-lock.json"; then
  exit 0
fi
command -v npm > /dev/null || { echo "SKIPPED: no npm (scripts/install-deps.sh installs it)"; exit 77; }
mkdir -p "$dir"
cp "$here/package.json" "$here/package-lock.json" "$dir/"
cd "$dir"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
