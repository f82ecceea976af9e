#!/usr/bin/env bash
# The `vellamore` launcher: the first run makes the working folder from the
# package and starts the program there; later runs bring the data files up to
# date but keep the user's CONFIG.VLM, clues and page frame; the program's exit
# status is the launcher's. Usage: launcher_test.sh LAUNCHER
set -uo pipefail
launcher=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
mkdir -p "$work/package/DATA" "$work/package/CMakeFiles"
echo 'shipped config' > "$work/package/CONFIG.VLM"
echo 'shipped clues' > "$work/package/clues"
echo 'notes v1' > "$work/package/DATA/INTRO.NTS"
echo 'shipped frame' > "$work/package/DATA/screen"
echo 'build debris' > "$work/package/CMakeFiles/x" && echo x > "$work/package/cmake_install.cmake"
# A stand-in for the program: it records where it ran and exits 3.
cat > "$work/program" << 'PROGRAM'
#!/bin/sh
pwd > "$VLMR_TEST_RAN_IN"
exit 3
PROGRAM
chmod +x "$work/program"
run() {
  VLMR_PROGRAM="$work/program" VLMR_PACKAGE="$work/package" VLMR_HOME="$work/home/guide" \
    VLMR_TEST_RAN_IN="$work/ran_in" "$launcher"
}

run
[ $? -eq 3 ] || fail "the program's exit status was not passed on"
[ "$(cat "$work/ran_in")" = "$work/home/guide" ] || fail "the program ran in $(cat "$work/ran_in")"
for f in CONFIG.VLM clues DATA/INTRO.NTS DATA/screen; do
  cmp -s "$work/package/$f" "$work/home/guide/$f" || fail "the first run did not copy $f"
done
[ -e "$work/home/guide/CMakeFiles" ] || [ -e "$work/home/guide/cmake_install.cmake" ] &&
  fail "build files were copied into the working folder"
echo "ok: the first run makes the working folder and starts the program in it"

echo 'my settings' > "$work/home/guide/CONFIG.VLM"
echo 'my clues' > "$work/home/guide/clues"
echo 'my frame' > "$work/home/guide/DATA/screen"
echo 'notes v2' > "$work/package/DATA/INTRO.NTS"
run
[ "$(cat "$work/home/guide/CONFIG.VLM")" = 'my settings' ] || fail "a later run replaced CONFIG.VLM"
[ "$(cat "$work/home/guide/clues")" = 'my clues' ] || fail "a later run replaced the clues"
[ "$(cat "$work/home/guide/DATA/screen")" = 'my frame' ] || fail "a later run replaced the repainted page frame"
[ "$(cat "$work/home/guide/DATA/INTRO.NTS")" = 'notes v2' ] || fail "a later run left old data"
echo "ok: later runs keep CONFIG.VLM, clues and the page frame, and bring the data up to date"

VLMR_PACKAGE="$work/nowhere" VLMR_HOME="$work/home/guide" "$launcher" 2> "$work/err"
[ $? -ne 0 ] || fail "a missing package was not an error"
grep -q "no package" "$work/err" || fail "unclear message: $(cat "$work/err")"
echo "ok: a missing package is a clear error"
