#!/usr/bin/env bash
# The data-set tools' command lines on small fixtures: what they write, the
# message and exit status of bad input, and that bad input leaves no output.
#   cli_test.sh TOOLS_DIR FIXTURES_DIR
set -uo pipefail
bin=$1 fix=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() {  # label, expected status, expected text in stderr/stdout, command...
  local label=$1 status=$2 text=$3
  shift 3
  local out rc
  out=$("$@" 2>&1); rc=$?
  if [ "$rc" != "$status" ] || [[ "$out" != *"$text"* ]]; then
    echo "FAIL $label: status $rc (expected $status), output: $out"; fail=1
  fi
}
absent() {  # label, file
  if [ -e "$2" ]; then echo "FAIL $1: $2 was written"; fail=1; fi
  if compgen -G "$2.*" > /dev/null; then echo "FAIL $1: a temporary of $2 was left"; fail=1; fi
}

# Pictures: art -> PIC -> PNG -> PIC gives the same bytes.
check "art" 0 "" "$bin/vlmr-art" mosshall "$work/m.pic"
check "pic to-png" 0 "" "$bin/vlmr-pic" to-png "$work/m.pic" "$work/m.png" --palette 1
check "pic to-pic" 0 "" "$bin/vlmr-pic" to-pic "$work/m.png" "$work/m2.pic" --palette 1
cmp -s "$work/m.pic" "$work/m2.pic" || { echo "FAIL picture round trip differs"; fail=1; }
check "off-palette pixel" 1 "offpalette.png: pixel (17, 42): colour FFFF55" \
  "$bin/vlmr-pic" to-pic "$fix/offpalette.png" "$work/bad.pic" --palette 1
absent "off-palette pixel" "$work/bad.pic"
check "picture palette 0" 1 "is not a colour of palette 0" \
  "$bin/vlmr-pic" to-pic "$work/m.png" "$work/bad.pic" --palette 0
check "pic usage" 2 "usage:" "$bin/vlmr-pic" to-pic "$work/m.png" "$work/bad.pic" --palette 2
check "pic not a picture" 1 "byte 0: not a memory image" \
  "$bin/vlmr-pic" to-png "$fix/clues.txt" "$work/bad.png" --palette 1
absent "pic not a picture" "$work/bad.png"
head -c 9000 "$work/m.pic" > "$work/half.pic"
check "pic truncated" 1 "half.pic: 9000 bytes; a picture file is 16391" \
  "$bin/vlmr-pic" to-png "$work/half.pic" "$work/bad.png" --palette 1
absent "pic truncated" "$work/bad.png"
check "pic not a png" 1 "cannot read $work/half.pic" \
  "$bin/vlmr-pic" to-pic "$work/half.pic" "$work/bad.pic" --palette 1
absent "pic not a png" "$work/bad.pic"
check "pic wrong size" 1 "sprite.png: the image is 23x23 pixels; a picture is 320x200" \
  "$bin/vlmr-pic" to-pic "$fix/sprite.png" "$work/bad.pic" --palette 1
absent "pic wrong size" "$work/bad.pic"
check "pic missing input" 1 "nothere.pic: cannot be read" \
  "$bin/vlmr-pic" to-png "$work/nothere.pic" "$work/bad.png" --palette 1
check "pic missing argument" 2 "usage:" "$bin/vlmr-pic" to-png "$work/m.pic" "$work/bad.png"

# Icons: a square PNG of the size asked, from the title picture.
check "icon" 0 "" "$bin/vlmr-icon" "$work/m.pic" "$work/icon.png" 48
[ -s "$work/icon.png" ] && [ "$(head -c 24 "$work/icon.png" | tail -c 8 | od -An -tu1 | tr -s ' ')" = " 0 0 0 48 0 0 0 48" ] ||
  { echo "FAIL icon: not a 48x48 PNG"; fail=1; }
check "icon size out of range" 2 "SIZE must be" "$bin/vlmr-icon" "$work/m.pic" "$work/bad.png" 8
absent "icon size out of range" "$work/bad.png"
check "icon not a picture" 1 "not a memory image" "$bin/vlmr-icon" "$fix/clues.txt" "$work/bad.png" 48
absent "icon not a picture" "$work/bad.png"
absent "pic missing argument" "$work/bad.png"

# Sprites: PNG -> IMG of 143 words -> PNG -> IMG.
check "sprite to-img" 0 "" "$bin/vlmr-sprite" to-img "$fix/sprite.png" "$work/T.IMG" --words 143 --palette 1
words=$(tr -d '\r' < "$work/T.IMG" | tr ',\n' '  ' | wc -w)
[ "$words" = 143 ] || { echo "FAIL sprite file holds $words words"; fail=1; }
head -c 6 "$work/T.IMG" | grep -q '^46,23,' || { echo "FAIL sprite header: $(head -c 12 "$work/T.IMG")"; fail=1; }
check "sprite to-png" 0 "" "$bin/vlmr-sprite" to-png "$work/T.IMG" "$work/t.png" --words 143 --palette 1
check "sprite again" 0 "" "$bin/vlmr-sprite" to-img "$work/t.png" "$work/T2.IMG" --words 143 --palette 1
cmp -s "$work/T.IMG" "$work/T2.IMG" || { echo "FAIL sprite round trip differs"; fail=1; }
check "sprite too big" 1 "needs 71 words; the file holds 70" \
  "$bin/vlmr-sprite" to-img "$fix/sprite.png" "$work/B.IMG" --words 70 --palette 1
absent "sprite too big" "$work/B.IMG"
head -c 200 "$work/T.IMG" > "$work/short.IMG"
check "sprite truncated" 1 "short.IMG: word " \
  "$bin/vlmr-sprite" to-png "$work/short.IMG" "$work/bad.png" --words 143 --palette 1
absent "sprite truncated" "$work/bad.png"
check "sprite junk" 1 "m.pic: words 0 and 1: not a sprite header" \
  "$bin/vlmr-sprite" to-png "$work/m.pic" "$work/bad.png" --words 3 --palette 1
absent "sprite junk" "$work/bad.png"
check "sprite missing words" 2 "usage:" "$bin/vlmr-sprite" to-img "$fix/sprite.png" "$work/bad.IMG" --palette 1
absent "sprite missing words" "$work/bad.IMG"

# Saved text pages: the real frame renders; anything else is refused.
"$bin/vlmr-make-screen" "$work/screen" 14 1 || { echo "FAIL make-screen"; fail=1; }
check "page" 0 "" "$bin/vlmr-page" "$work/screen" "$work/screen.png"
[ -s "$work/screen.png" ] || { echo "FAIL page wrote no PNG"; fail=1; }
check "page wrong size" 1 "m.pic: 16391 bytes; a saved page is" "$bin/vlmr-page" "$work/m.pic" "$work/bad.png"
absent "page wrong size" "$work/bad.png"
check "page missing argument" 2 "usage:" "$bin/vlmr-page" "$work/screen"

# Passages.
check "passage" 0 "" "$bin/vlmr-passage" "$fix/passage.txt" "$work/P.MWD"
grep -q '"Wellgate",7,25' "$work/P.MWD" || { echo "FAIL passage gap: $(cat "$work/P.MWD")"; fail=1; }
check "passage past row 22" 1 "passage_long.txt: screen 1, line 17: the text runs to row 23, past row 22" \
  "$bin/vlmr-passage" "$fix/passage_long.txt" "$work/L.MWD"
absent "passage past row 22" "$work/L.MWD"
printf '%s\n' "[Oak] $(printf 'a%.0s' {1..30}) $(printf 'b%.0s' {1..40}) $(printf 'c%.0s' {1..40})" > "$work/cut.txt"
check "passage words cut off" 1 "cut.txt: screen 1, line 1: its words need more than the 2 rows" \
  "$bin/vlmr-passage" "$work/cut.txt" "$work/C.MWD"
absent "passage words cut off" "$work/C.MWD"
check "passage junk" 1 "m.pic: screen 1, line 1:" "$bin/vlmr-passage" "$work/m.pic" "$work/J.MWD"
absent "passage junk" "$work/J.MWD"
check "passage missing argument" 2 "usage:" "$bin/vlmr-passage" "$fix/passage.txt"

# Clues.
check "clues encode" 0 "" "$bin/vlmr-clues" encode "$fix/clues.txt" "$work/clues"
check "clues decode" 0 "0 clues seen" "$bin/vlmr-clues" decode "$work/clues" "$work/plain.txt"
cmp -s "$fix/clues.txt" "$work/plain.txt" || { echo "FAIL clue round trip differs"; fail=1; }
check "clue not storable" 1 "clues_bad.txt: line 4, character 4" \
  "$bin/vlmr-clues" encode "$fix/clues_bad.txt" "$work/badclues"
absent "clue not storable" "$work/badclues"
head -c 20 "$work/clues" > "$work/shortclues"
check "clues truncated" 1 "shortclues: line " "$bin/vlmr-clues" decode "$work/shortclues" "$work/bad.txt"
absent "clues truncated" "$work/bad.txt"
check "clues missing argument" 2 "usage:" "$bin/vlmr-clues" encode "$fix/clues.txt"

# The checker on a package folder with one bad file and the rest missing.
mkdir -p "$work/pkg/DATA"
printf '"B",12,14,1,11,"DATA\\"\r\n' > "$work/pkg/CONFIG.VLM"
cp "$work/m.pic" "$work/pkg/mosshall.pic"
cp "$work/clues" "$work/pkg/clues"
cp "$work/P.MWD" "$work/pkg/DATA/VLMRE.MWD"
check "check missing" 1 "DATA/BORDATA.DTA: missing" "$bin/vlmr-check" "$work/pkg"
check "check allow missing" 0 "DATA/BORDATA.DTA: still missing" "$bin/vlmr-check" --allow-missing "$work/pkg"
printf '1\r\n1\r\n"%s"\r\n' "$(printf 'a%.0s' {1..62})" > "$work/pkg/DATA/Intro.NTS"
check "check warning" 0 "DATA/Intro.NTS: page 1, line 1: warning: its words fill 1 row" \
  "$bin/vlmr-check" --allow-missing "$work/pkg"
check "check warning count" 0 "0 problems, 1 warnings" "$bin/vlmr-check" --allow-missing "$work/pkg"
printf '1\r\n1,1\r\n"The _________ oak"\r\n"Old",7,12\r\n' > "$work/pkg/DATA/MADDOG.MWD"
check "check bad file" 1 "DATA/MADDOG.MWD: screen 1, gap 1: the gap at row 7, column 12 is not on a word's place" \
  "$bin/vlmr-check" --allow-missing "$work/pkg"
check "check usage" 2 "usage:" "$bin/vlmr-check" --bogus "$work/pkg"
check "check no folder" 2 "usage:" "$bin/vlmr-check"
head -c 3 "$work/m.pic" > "$work/pkg/treasure.PIC"
check "check short picture" 1 "treasure.PIC: 3 bytes, shorter than the 7-byte header" \
  "$bin/vlmr-check" --allow-missing "$work/pkg"
exit $fail
