# Sourced by the window tests: an X server of the test's own (Xvfb) in $work, torn down on exit
# with the game the test starts ($game_pid), and the environment a game there needs.
#   work=$(mktemp -d); source xvfb.sh; start_xvfb [WxH]
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() {
  # Xvfb picks a free display and writes its number.
  Xvfb -displayfd 3 -screen 0 "${1:-1280x720}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "xvfb: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
  export SDL_AUDIODRIVER=dummy
  # Under the sanitizers: the X11 and D-Bus client libraries SDL loads keep allocations that
  # LeakSanitizer reports without a frame of ours; every other test checks our code for leaks.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}
