#!/usr/bin/env bash
# Installs the Debian packages one of the project's commands needs, asking apt
# only for those that are missing. Another package manager holding apt's or
# dpkg's lock is waited for, not an error. A user who is not root gets sudo.
#   scripts/install-deps.sh start|web|check|ci          install what it needs
#   scripts/install-deps.sh --list start|web|check|ci   print that list, one a line
# start: the window build and the guide in it (./start); web: the web build
# (./start --web); check: both builds and every test (./check); ci: check's
# and the fuzzing's (.ci/run).
# VLMR_APT_LOCKS: the lock files to wait for, separated by colons.
set -euo pipefail

usage() {
  echo "usage: scripts/install-deps.sh [--list] start|web|check|ci" >&2
  exit 2
}

# The data-set tools, which every build makes and runs: a C++ compiler, CMake
# with Ninja, libpng, and the VGA console fonts with Unifont for the glyphs.
data_tools=(g++ cmake ninja-build libpng-dev console-setup-linux unifont)
# The window: SDL2 and Xlib through pkg-config; lp for printing.
window=(pkg-config libsdl2-dev libx11-dev cups-client)
# The web build: emscripten (which runs on Node), and Python for the site's server.
web=(emscripten python3)
# The tests: GoogleTest and Google Benchmark, the window under Xvfb (xdotool,
# xwd, ImageMagick; XTest for the key-latency probe), the Debian package
# (dpkg-shlibdeps and file for CPack, desktop-file-validate), the browser
# tests (Chromium), the layout check (clang-format over git's file list).
tests=(libgtest-dev libbenchmark-dev libxtst-dev xvfb xdotool x11-apps imagemagick
  dpkg-dev file desktop-file-utils chromium clang-format git)
# The fuzz targets: clang and its libFuzzer and sanitizer runtimes.
fuzz=(clang libclang-rt-14-dev)

# Node runs emscripten's tools and the browser tests, npm installs the tests'
# one package; a Node installed otherwise (which brings its own npm) is kept.
node=()
command -v node > /dev/null || node+=(nodejs)
npm=()
command -v npm > /dev/null || npm+=(npm)

packages_for() {
  case $1 in
    start) printf '%s\n' "${data_tools[@]}" "${window[@]}" ;;
    web) printf '%s\n' "${data_tools[@]}" "${web[@]}" "${node[@]}" ;;
    check) printf '%s\n' "${data_tools[@]}" "${window[@]}" "${web[@]}" "${node[@]}" "${npm[@]}" "${tests[@]}" ;;
    ci) packages_for check && printf '%s\n' "${fuzz[@]}" ;;
    *) usage ;;
  esac
}

# The process holding one of the lock files, as "PID FILE", if any: the
# kernel's table of file locks names each lock's device and inode.
lock_holder() {
  local file key
  local -a files
  IFS=: read -r -a files <<< "${VLMR_APT_LOCKS:-/var/lib/dpkg/lock-frontend:/var/lib/dpkg/lock:/var/lib/apt/lists/lock:/var/cache/apt/archives/lock}"
  for file in "${files[@]}"; do
    [ -e "$file" ] || continue
    key=$(stat -L -c '%Hd %Ld %i' "$file" | awk '{ printf "%02x:%02x:%s", $1, $2, $3 }')
    awk -v key="$key" -v file="$file" '$2 != "->" && $6 == key { print $5, file; found = 1; exit }
      END { exit !found }' /proc/locks 2> /dev/null && return 0
  done
  return 1
}

# Says, once a run, that another package manager (named by $1, if known) is waited for.
waiting_said=""
say_waiting() {
  [ -n "$waiting_said" ] && return
  echo "Waiting for another package manager${1:+ ($1)} to finish..."
  waiting_said=1
}

# Waits while another package manager holds a lock.
wait_for_package_lock() {
  local holder
  while holder=$(lock_holder); do
    say_waiting "$(cat "/proc/${holder%% *}/comm" 2> /dev/null || true)"
    sleep 1
  done
}

list=""
if [ "${1:-}" = --list ]; then
  list=1
  shift
fi
[ $# -eq 1 ] || usage
packages=$(packages_for "$1")
if [ -n "$list" ]; then
  echo "$packages"
  exit 0
fi

# The installed ones among them, in one question to dpkg (which fails for a
# package it has never heard of, as on a machine never updated: not installed).
installed=" $({ dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' $packages 2> /dev/null || true; } |
  awk '$1 == "ii" { printf "%s ", $2 }')"
missing=()
for p in $packages; do
  [[ $installed == *" $p "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo > /dev/null || {
    echo "These packages are missing, and installing them needs root (or sudo): ${missing[*]}" >&2
    exit 1
  }
  sudo=(sudo)
fi
log=$(mktemp "${TMPDIR:-/tmp}/vellamore-install.XXXXXX")
echo "Installing: ${missing[*]} (apt-get's output goes to $log)"
# Runs an apt-get step once no other package manager holds a lock, with its
# output in the log, shown only if it fails. apt-get waits for the dpkg lock
# itself too, but not for the lists and archives locks: a step that another
# package manager's lock failed (one taken after the wait, or not seen by it)
# is run again once that is done, for up to an hour.
apt_get() {
  local tries=0
  wait_for_package_lock
  until "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=3600 "$@" \
    >> "$log" 2>&1; do
    if tail -n 5 "$log" | grep -q "Could not get lock" && [ $((tries += 1)) -le 3600 ]; then
      say_waiting ""
      wait_for_package_lock
      sleep 1
      continue
    fi
    echo "apt-get $1 failed; the end of its output ($log):" >&2
    tail -n 15 "$log" >&2
    exit 1
  done
}
apt_get update
apt_get install -y --no-install-recommends "${missing[@]}"
rm -f "$log"
