#!/usr/bin/env bash
# Runs a command as the unprivileged user "nobody" when started as root;
# skips (77) otherwise, where the ordinary test run already covers it.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then echo "not root: covered by the ordinary run"; exit 77; fi
command -v setpriv > /dev/null || { echo "setpriv is missing"; exit 77; }
cd /tmp
exec setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/tmp TMPDIR=/tmp "$@"
