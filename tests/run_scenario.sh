#!/usr/bin/env bash
# Runs one scenario folder through the headless runner and compares what it
# printed with the expected files beside the script.
#   folder/script          the key script
#   folder/files/          the fixture the program starts in (copied to a fresh folder);
#                          a file folder/package names "shipped" to start on the built package
#   folder/args            extra runner arguments, one line (optional)
#   folder/expected.txt    the screens that `show` prints
#   folder/expected.printer, expected.sound, expected.status   (optional)
#   folder/expected.files/ files the run must leave, compared byte for byte (optional)
set -euo pipefail
runner=$1 dir=$2 package=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run"
if [ -f "$dir/package" ]; then cp -r "$package/." "$work/run/"; fi
if [ -d "$dir/files" ]; then cp -r "$dir/files/." "$work/run/"; fi
args=()
if [ -f "$dir/args" ]; then read -r -a args < "$dir/args"; fi
status=0
(cd "$work" && "$runner" --dir "$work/run" --printer "$work/printer" --sound "$work/sound" \
   "${args[@]}" "$dir/script" > "$work/screen.txt" 2> "$work/stderr") || status=$?
expected_status=0
[ -f "$dir/expected.status" ] && expected_status=$(cat "$dir/expected.status")
fail=0
if [ "$status" != "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"; cat "$work/stderr"; fail=1
fi
compare() {  # expected actual label
  if ! cmp -s "$1" "$2"; then
    echo "--- $3 differs (expected, then actual):"
    diff -u "$1" "$2" | head -80 || true
    fail=1
  fi
}
[ -f "$dir/expected.txt" ] && compare "$dir/expected.txt" "$work/screen.txt" "screen"
touch "$work/printer" "$work/sound"
[ -f "$dir/expected.printer" ] && compare "$dir/expected.printer" "$work/printer" "printer"
[ -f "$dir/expected.sound" ] && compare "$dir/expected.sound" "$work/sound" "sound log"
if [ -d "$dir/expected.files" ]; then
  while IFS= read -r -d '' f; do
    rel=${f#"$dir/expected.files/"}
    if [ -f "$work/run/$rel" ]; then compare "$f" "$work/run/$rel" "file $rel"
    else echo "--- file $rel missing"; fail=1; fi
  done < <(find "$dir/expected.files" -type f -print0)
fi
exit $fail
