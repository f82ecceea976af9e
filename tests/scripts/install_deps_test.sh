#!/usr/bin/env bash
# scripts/install-deps.sh with apt-get, dpkg-query, sudo and id replaced by
# stand-ins on PATH, so nothing is installed: each command's list holds what
# its build needs and none of what it does not; only the missing packages are
# asked for, quietly when none is; a user who is not root gets sudo (or, with
# none, a clear word); a failing apt-get is reported with its own words; and a
# package lock held by another process is waited for, said once, before
# apt-get runs at all, as is one apt-get itself meets.
#   install_deps_test.sh SCRIPTS_DIR
set -uo pipefail
script=$(realpath "$1")/install-deps.sh
work=$(mktemp -d)
holder_pid=""
trap '[ -n "$holder_pid" ] && kill "$holder_pid" 2> /dev/null; rm -rf "$work"' EXIT
fail=0 failed_here=0
failed() {
  echo "FAIL: $*"
  fail=1 failed_here=1
}
passed() {  # says what the checks since the last passed proved, unless one failed
  [ "$failed_here" -eq 0 ] && echo "ok: $*"
  failed_here=0
}

# ---- the stand-ins --------------------------------------------------------------
# A PATH of the real tools the script uses, without node and npm, and stand-ins:
# dpkg-query answers "installed" for the packages in $work/installed, apt-get
# and sudo log their arguments to $work/calls (apt-get fails when told to),
# id -u prints $work/uid.
bin=$work/bin
mkdir -p "$bin"
for tool in bash env awk stat cat grep sleep tail rm mktemp touch; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
cat > "$bin/dpkg-query" << 'EOF'
#!/bin/sh
# dpkg-query -W -f=FORMAT PACKAGE...: "ii  NAME" for each installed one
shift 2
for p in "$@"; do grep -qx "$p" "$STUB_DIR/installed" && echo "ii  $p"; done
exit 0
EOF
cat > "$bin/apt-get" << 'EOF'
#!/bin/sh
echo "apt-get $*" >> "$STUB_DIR/calls"
case " $* " in *" $STUB_APT_FAILS "*) echo "E: Unable to locate package nosuch"; exit 100 ;; esac
# Another package manager that took the lists lock after the script's wait.
case " $* " in *" $STUB_APT_LOCKED_ONCE "*)
  if [ ! -e "$STUB_DIR/locked-once" ]; then
    touch "$STUB_DIR/locked-once"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)"
    exit 100
  fi ;;
esac
echo "apt-get's own chatter"
EOF
cat > "$bin/sudo" << 'EOF'
#!/bin/sh
echo "sudo" >> "$STUB_DIR/calls"
exec "$@"
EOF
cat > "$bin/id" << 'EOF'
#!/bin/sh
cat "$STUB_DIR/uid"
EOF
chmod +x "$bin"/*
echo 0 > "$work/uid"
touch "$work/installed" "$work/lock"
run() {  # runs the script with the stand-ins; its output in $work/out, status in $status
  : > "$work/calls"
  STUB_DIR=$work PATH=$bin TMPDIR=$work VLMR_APT_LOCKS=$work/lock "$@" bash "$script" "${args[@]}" \
    > "$work/out" 2>&1
  status=$?
}
list() {  # the list for $1, on one line
  args=(--list "$1")
  run env
  tr '\n' ' ' < "$work/out"
}

# ---- the lists -------------------------------------------------------------------
has() {  # command, packages it must list
  local name=$1 p listed
  shift
  listed=" $(list "$name")"
  for p in "$@"; do [[ $listed == *" $p "* ]] || failed "./$name's list has no $p: $listed"; done
}
lacks() {  # command, packages it must not list
  local name=$1 p listed
  shift
  listed=" $(list "$name")"
  for p in "$@"; do [[ $listed == *" $p "* ]] && failed "./$name's list has $p: $listed"; done
}
data_tools=(g++ cmake ninja-build libpng-dev console-setup-linux unifont)
window=(pkg-config libsdl2-dev libx11-dev)
test_tools=(libgtest-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick chromium clang-format git dpkg-dev file
  desktop-file-utils)
has start "${data_tools[@]}" "${window[@]}" cups-client
lacks start emscripten chromium sox imagemagick xvfb libgtest-dev libgmock-dev libbenchmark-dev nodejs npm
has web "${data_tools[@]}" emscripten python3 nodejs
lacks web "${window[@]}" libxtst-dev xvfb xdotool x11-apps sox imagemagick cups-client chromium libgtest-dev \
  libgmock-dev libbenchmark-dev npm
has check "${data_tools[@]}" "${window[@]}" "${test_tools[@]}" emscripten python3 nodejs npm
lacks check clang libclang-rt-14-dev sox bc
has ci clang libclang-rt-14-dev
# What a command's list holds, a command that does more holds too.
for pair in start:check web:check check:ci; do
  small=${pair%:*} large=${pair#*:}
  # One list at a time: both runs write the same output file.
  small_list=$(list "$small" | tr ' ' '\n' | sort -u)
  large_list=$(list "$large" | tr ' ' '\n' | sort -u)
  missing=$(comm -23 <(echo "$small_list") <(echo "$large_list") | xargs)
  [ -z "$missing" ] || failed "./$small needs $missing, which $large's list lacks"
done
# A Node installed otherwise (such as from Node's own packages) is kept.
printf '#!/bin/sh\n' > "$bin/node" && printf '#!/bin/sh\n' > "$bin/npm" && chmod +x "$bin/node" "$bin/npm"
lacks check nodejs npm
rm "$bin/node" "$bin/npm"
for bad in "" nope "start web"; do
  read -r -a args <<< "--list $bad"
  run env
  [ "$status" -eq 2 ] && grep -q "^usage: scripts/install-deps.sh" "$work/out" ||
    failed "--list \"$bad\": status $status, $(cat "$work/out")"
done
passed "each command's list holds what its build needs, and not what it does not"

# ---- installing ------------------------------------------------------------------
list web | tr ' ' '\n' | grep -v -x -e emscripten -e unifont > "$work/installed"
args=(web)
run env
grep -qx "Installing: unifont emscripten (apt-get's output goes to $work/vellamore-install.*)" "$work/out" ||
  failed "not one line naming the missing packages: $(cat "$work/out")"
printf 'apt-get -q -o DPkg::Lock::Timeout=3600 update\napt-get -q -o DPkg::Lock::Timeout=3600 install -y --no-install-recommends unifont emscripten\n' |
  cmp -s - "$work/calls" || failed "apt-get was not asked for just the missing packages: $(cat "$work/calls")"
[ "$status" -eq 0 ] || failed "status $status after installing"
ls "$work"/vellamore-install.* > /dev/null 2>&1 && failed "the install log was left after a good install"
list web | tr ' ' '\n' > "$work/installed"
run env
[ "$status" -eq 0 ] && [ ! -s "$work/out" ] && [ ! -s "$work/calls" ] ||
  failed "with nothing missing: status $status, output \"$(cat "$work/out")\", calls \"$(cat "$work/calls")\""
passed "only the missing packages are installed, with apt-get's chatter kept in a log; nothing missing, nothing said"

: > "$work/installed"
for uid in 0 1000; do
  echo "$uid" > "$work/uid"
  run env
  sudos=$(grep -c '^sudo$' "$work/calls")
  if [ "$uid" -eq 0 ]; then expected=0; else expected=2; fi
  [ "$sudos" -eq "$expected" ] || failed "user $uid: apt-get ran $sudos times through sudo, not $expected"
done
mv "$bin/sudo" "$work/sudo"
run env
[ "$status" -eq 1 ] && [ ! -s "$work/calls" ] && grep -q "needs root (or sudo): g++ cmake" "$work/out" ||
  failed "user 1000 without sudo: status $status, calls \"$(cat "$work/calls")\", $(cat "$work/out")"
mv "$work/sudo" "$bin/sudo"
echo 0 > "$work/uid"
passed "a user who is not root gets sudo, root does not, and without sudo is told what to install"

run env STUB_APT_FAILS=install
[ "$status" -eq 1 ] || failed "a failing apt-get gave status $status"
grep -q "^apt-get install failed; the end of its output ($work/vellamore-install\..*):" "$work/out" &&
  grep -q "E: Unable to locate package nosuch" "$work/out" || failed "apt-get's failure was not shown: $(cat "$work/out")"
passed "a failing apt-get is reported with the end of its output, status 1"

# ---- waiting for the lock ---------------------------------------------------------
# Another package manager's lock, as dpkg and apt take it (fcntl), held until
# $work/release appears.
python3 - "$work/lock" "$work/release" > "$work/held" << 'EOF' &
import fcntl, os, sys, time
lock = open(sys.argv[1], "w")
fcntl.lockf(lock, fcntl.LOCK_EX)
print("held", flush=True)
while not os.path.exists(sys.argv[2]):
    time.sleep(0.05)
EOF
holder_pid=$!
for _ in $(seq 100); do [ -s "$work/held" ] && break; sleep 0.05; done
[ -s "$work/held" ] || failed "the test could not take the lock"
: > "$work/installed"
args=(web)
: > "$work/calls"
STUB_DIR=$work PATH=$bin TMPDIR=$work VLMR_APT_LOCKS=$work/nowhere:$work/lock bash "$script" web > "$work/out" 2>&1 &
script_pid=$!
sleep 2.5
[ -s "$work/calls" ] && failed "apt-get ran while another process held the lock: $(cat "$work/calls")"
kill -0 "$script_pid" 2> /dev/null || failed "the script did not wait for the lock: $(cat "$work/out")"
touch "$work/release"
wait "$holder_pid"
holder_pid=""
for _ in $(seq 100); do kill -0 "$script_pid" 2> /dev/null || break; sleep 0.05; done
kill -0 "$script_pid" 2> /dev/null && { kill "$script_pid"; failed "the script did not go on when the lock was let go"; }
wait "$script_pid"
status=$?
[ "$status" -eq 0 ] || failed "status $status after waiting"
[ "$(grep -c "Waiting" "$work/out")" -eq 1 ] &&
  grep -qx "Waiting for another package manager (python3[.0-9]*) to finish..." "$work/out" ||
  failed "not one line saying it waits: $(cat "$work/out")"
grep -q "install -y" "$work/calls" || failed "apt-get was not run once the lock was let go"
passed "a package lock held by another process is waited for, said in one line, then the install goes on"

run env STUB_APT_LOCKED_ONCE=update
[ "$status" -eq 0 ] || failed "status $status when apt-get found the lists lock taken"
[ "$(grep -c "update" "$work/calls")" -eq 2 ] || failed "apt-get update was not run again: $(cat "$work/calls")"
grep -qx "Waiting for another package manager to finish..." "$work/out" && ! grep -q "Could not get lock" "$work/out" ||
  failed "the lock apt-get met was not waited for in one line: $(cat "$work/out")"
passed "a lock apt-get meets after the wait is waited for too, and the step run again"

[ "$fail" -eq 0 ] && echo "install-deps: all passed"
exit "$fail"
