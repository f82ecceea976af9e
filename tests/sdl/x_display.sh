# Sourced by the window tests: a work folder, a display of their own, and a
# clean-up that stops the guide and the display.
#   require_tools TOOL...   exit 77 (skipped) when one is not installed
#   start_display WxH       Xvfb on a free display number, DISPLAY set
# The caller sets guide_pid to the guide it starts.

require_tools() {
  for tool in "$@"; do
    if ! command -v "$tool" > /dev/null; then
      echo "SKIPPED: $tool is not installed (scripts/install-deps.sh brings it)"
      exit 77
    fi
  done
}

# Under the sanitizers, the display libraries (D-Bus, the GL driver unloaded at
# exit) leave allocations that are not the guide's; the leak check of the
# guide's own code is the unit tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
xvfb_pid="" guide_pid=""
cleanup() {
  [ -n "$guide_pid" ] && kill "$guide_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# Xvfb picks a free number and writes it to fd 3.
start_display() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
}
