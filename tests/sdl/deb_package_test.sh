#!/usr/bin/env bash
# The Debian package: made by CPack from this build, installed with dpkg,
# then the installed guide is used as a student would: the menu entry and
# icons are in place, the launcher opens the window (under Xvfb) on the title
# picture in a working folder of the user's own, closing it ends the guide,
# and the installed headless runner reaches the main menu on the installed
# data set. The package is removed afterwards. Needs root and dpkg; a guide
# installed already is left alone (skipped).
# Usage: deb_package_test.sh BUILD_DIR
set -uo pipefail
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
skip() {
  echo "SKIPPED: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
. "$here/x_display.sh"
require_tools dpkg cpack Xvfb xdotool xwd convert python3
dpkg-query -W -f='${Status}' vellamore 2> /dev/null | grep -q "install ok installed" &&
  skip "a vellamore package is installed already"
installed=""
# The package goes too, however the test ends.
trap 'cleanup; [ -n "$installed" ] && dpkg --purge vellamore > /dev/null' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" > "$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/deb/vellamore_*.deb 2> /dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no package"
installed=1
dpkg -i "$deb" > "$work/dpkg.log" 2>&1 || fail "dpkg could not install it: $(cat "$work/dpkg.log")"
echo "ok: $(basename "$deb") installs, depending on $(dpkg-query -W -f='${Depends}' vellamore)"

for f in /usr/bin/vellamore /usr/bin/vlmr /usr/bin/vlmr-headless /usr/share/applications/vellamore.desktop \
  /usr/share/vellamore/package/CONFIG.VLM /usr/share/vellamore/package/mosshall.pic; do
  [ -e "$f" ] || fail "the package has no $f"
done
for size in 48 128 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/vellamore.png
  [ "$(convert "$icon" -format '%wx%h' info: 2> /dev/null)" = "${size}x$size" ] ||
    fail "no ${size}x$size icon at $icon"
done
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate /usr/share/applications/vellamore.desktop || fail "the installed menu entry is not valid"
fi
echo "ok: the launcher, the program, the data set, the menu entry and the icons are installed"

# The launcher, as the menu entry starts it, for a user with an empty home.
start_display 800x600
mkdir -p "$work/home"
(cd / && env -u XDG_DATA_HOME HOME="$work/home" SDL_AUDIODRIVER=dummy \
  vellamore > "$work/stdout" 2> "$work/stderr") &
guide_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Vellamore Study Guide$' | head -1)
[ -n "$window" ] || fail "the installed launcher opened no window: $(cat "$work/stderr")"
sleep 1.5  # the title picture shows for five seconds
xwd -id "$window" -silent | convert xwd:- "$work/title.png" || fail "no screenshot"
colours=$(convert "$work/title.png" -format '%k' info:)
[ "$colours" -ge 3 ] || fail "the window shows $colours colours, not the title picture"
[ -f "$work/home/.local/share/vellamore/CONFIG.VLM" ] || fail "no working folder in the user's home"
"$here/close_window.py" "$window" || fail "cannot ask the window to close"
for _ in $(seq 100); do kill -0 "$guide_pid" 2> /dev/null || break; sleep 0.05; done
wait "$guide_pid"
status=$?
guide_pid=""
[ "$status" -eq 0 ] || fail "closing the window gave exit status $status: $(cat "$work/stderr")"
echo "ok: the installed launcher shows the title picture from ~/.local/share/vellamore and closes"

printf 'wait 10\nshow\n' > "$work/script"
vlmr-headless --dir "$work/home/.local/share/vellamore" "$work/script" > "$work/screen" ||
  fail "the installed headless runner failed"
grep -q "MAIN MENU" "$work/screen" || fail "the installed data set did not reach the main menu: $(cat "$work/screen")"
echo "ok: the installed headless runner reaches the main menu on the installed data set"

dpkg --purge vellamore > "$work/dpkg.log" 2>&1 || fail "the package would not go: $(cat "$work/dpkg.log")"
installed=""
[ -e /usr/bin/vellamore ] && fail "removing the package left the launcher"
echo "ok: the package removes cleanly"
