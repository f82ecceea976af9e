#!/usr/bin/env bash
# A random-key soak: the sanitizer build of the headless runner driven with
# N random keys, weighted towards the keys the screens use, from a fresh copy
# of the built package. The runner ends when its script is used up, so the
# keys go in chunks, one start each, and the folder is carried over from start
# to start; a start that ends by QUIT is followed by the next with the keys
# the program did not take. Crashes (a sanitizer report, a signal, an exit
# status other than 0) and hangs (a start that outlives its time bound) are
# counted and kept in build/sanitize/soak-faults/; at the end the folder must
# still pass vlmr-check. The same seed gives the same keys.
#   scripts/soak.sh N [--seed S]
# Y is never pressed: it would confirm a new data drive/directory typed at
# random, after which every data file is missing and the keys would test the
# error screen alone (the drive screen has its own tests).
set -euo pipefail
cd "$(dirname "$0")/.."
usage() { echo "usage: scripts/soak.sh N [--seed S]" >&2; exit 2; }
keys=${1:-}
[[ $keys =~ ^[0-9]+$ ]] || usage
shift
seed=1
while [ $# -gt 0 ]; do
  case $1 in
    --seed) [[ ${2:-} =~ ^[0-9]+$ ]] || usage; seed=$2; shift 2 ;;
    *) usage ;;
  esac
done
chunk=500           # keys a start is given
mark_every=20       # a `show` after this many keys tells how far a start got
bound_s=120         # a start that runs longer has hung
root=$PWD/build/sanitize

cmake --preset sanitize > /dev/null
cores=$(nproc)
cmake --build build/sanitize -j "$((cores < 4 ? cores : 4))" > "$root/soak-build.log" 2>&1 ||
  { tail -40 "$root/soak-build.log"; exit 2; }
runner=$root/tools/vlmr-headless
checker=$root/tools/vlmr-check

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/package" "$work/folder"
faults=$root/soak-faults
rm -rf "$faults"

# The key stream, one script line a key.
python3 - "$keys" "$seed" > "$work/keys" <<'PY'
import random, sys
count, seed = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(seed)
weighted = [
    ("key Enter", 14), ("key Esc", 6), ("key Down", 10), ("key Up", 8), ("key Left", 5),
    ("key Right", 5), ("key PgDn", 5), ("key PgUp", 3), ("key Space", 6),
    ("type A", 2), ("type B", 2), ("type C", 2), ("type D", 2), ("type H", 1), ("type h", 1),
    ("type S", 1), ("type T", 1), ("type F", 1), ("type N", 1), ("type n", 1),
    ("LETTER", 5), ("DIGIT", 1), ("key Ctrl+S", 1), ("key Backspace", 1), ("key Tab", 1),
    ("OTHER", 1), ('type "', 1), ("type ,", 1), ("wait 2", 1),
]
lines = [line for line, _ in weighted]
weights = [weight for _, weight in weighted]
letters = "ABCDEFGHIJKLMNOPQRSTUVWXZabcdefghijklmnopqrstuvwxz"
others = ["Home", "End", "Del", "Ins"] + ["F%d" % n for n in range(1, 11)]
for _ in range(count):
    line = rng.choices(lines, weights)[0]
    if line == "LETTER":
        line = "type " + rng.choice(letters)
    elif line == "DIGIT":
        line = "type " + rng.choice("0123456789")
    elif line == "OTHER":
        line = "key " + rng.choice(others)
    print(line)
PY

sent=0 starts=0 crashes=0 hangs=0 next=1
while [ "$next" -le "$keys" ]; do
  last=$((next + chunk - 1))
  [ "$last" -gt "$keys" ] && last=$keys
  sed -n "${next},${last}p" "$work/keys" | awk -v every="$mark_every" '{ print } NR % every == 0 { print "show" }' > "$work/script"
  given=$((last - next + 1))
  [ $((given % mark_every)) -ne 0 ] && echo show >> "$work/script"
  rm -rf "$work/before" && cp -r "$work/folder" "$work/before"
  : > "$work/printer"
  starts=$((starts + 1))
  status=0
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    timeout -k 10 "$bound_s" "$runner" --dir "$work/folder" --printer "$work/printer" "$work/script" \
    > "$work/screens" 2> "$work/stderr" || status=$?
  # Every mark shown is a block of keys taken; a start that ran out of keys
  # took them all.
  marks=$(($(wc -l < "$work/screens") / 25))
  taken=$((marks * mark_every))
  [ "$taken" -gt "$given" ] && taken=$given
  fault=""
  if [ "$status" -eq 124 ]; then
    hangs=$((hangs + 1)); fault=hang
  elif [ "$status" -ne 0 ] || [ -s "$work/stderr" ]; then
    crashes=$((crashes + 1)); fault=crash
  fi
  if [ -n "$fault" ]; then
    kept=$faults/$starts-$fault
    mkdir -p "$kept"
    cp -r "$work/before" "$kept/folder"
    cp "$work/script" "$work/stderr" "$kept/"
    echo "start $starts: $fault (exit status $status), kept in $kept"
    head -5 "$work/stderr"
    taken=$given  # go on past the keys that caused it
  fi
  [ "$taken" -eq 0 ] && taken=1  # a start that took no block still moves on
  sent=$((sent + taken))
  next=$((next + taken))
done

check=passed
"$checker" "$work/folder" > "$work/check" 2>&1 || { check=failed; cat "$work/check"; }
echo "keys sent: $sent  starts: $starts  crashes: $crashes  hangs: $hangs  vlmr-check: $check"
[ "$crashes" -eq 0 ] && [ "$hangs" -eq 0 ] && [ "$check" = passed ]
