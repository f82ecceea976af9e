#!/usr/bin/env bash
# The menu entry is valid by desktop-file-validate and starts the launcher.
# Usage: desktop_entry_check.sh ENTRY
set -uo pipefail
command -v desktop-file-validate > /dev/null || {
  echo "SKIPPED: desktop-file-validate is not installed (package desktop-file-utils)"
  exit 77
}
desktop-file-validate "$1" || exit 1
grep -qx 'Exec=vellamore' "$1" || { echo "FAIL: the entry does not start the launcher"; exit 1; }
grep -qx 'Icon=vellamore' "$1" || { echo "FAIL: the entry does not name the icon"; exit 1; }
echo "ok: the menu entry is valid and starts the launcher"
