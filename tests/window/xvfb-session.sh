# Sourced by the window tests: an X server of their own (Xvfb) on a free display, with the
# environment the game runs in there, stopped (with the game, when $game_pid is set) on exit.
#   xvfb_session NAME TOOL...   checks the tools, sets $work (a fresh folder) and DISPLAY
#   game_window                 waits for the game's window, sets $window and focuses it
#   wait_for PATTERN [SECONDS]  waits until the trace ($trace) has a record like PATTERN
#   until_traced PATTERN CMD... repeats CMD every half second until the trace has PATTERN
#   click X Y                   clicks the game's window at a point of it

xvfb_cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

xvfb_session() {
  session=$1
  local tool
  shift
  for tool in Xvfb "$@"; do
    command -v "$tool" >/dev/null || { echo "$session: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
  done
  work=$(mktemp -d)
  xvfb_pid=
  game_pid=
  trap xvfb_cleanup EXIT
  # Xvfb picks a free display and writes its number.
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "$session: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
  # Taking connections before anything connects.
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  export SDL_AUDIODRIVER=dummy
  # Under the sanitizers: the X11 and D-Bus client libraries SDL loads (some unloaded again
  # before exit) keep allocations that LeakSanitizer reports without a frame of ours. Every
  # other test still checks our own code for leaks.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

game_window() {
  window=$(timeout 10 xdotool search --sync --name "^Eagle Guard$" | head -1)
  [ -n "$window" ] || { echo "$session: no game window" >&2; cat "$work/stderr" >&2; exit 1; }
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

wait_for() {
  for _ in $(seq $(( ${2:-10} * 10 ))); do
    grep -q "$1" "$trace" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "$session: no trace record like $1" >&2
  return 1
}

# Screens block input while they move, and a loaded machine draws slowly: an action is repeated
# until the trace shows it took.
until_traced() {
  local pattern=$1
  shift
  for _ in $(seq 30); do
    "$@"
    sleep 0.5
    grep -q "$pattern" "$trace" 2>/dev/null && return 0
  done
  echo "$session: '$*' never gave $pattern" >&2
  return 1
}

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
