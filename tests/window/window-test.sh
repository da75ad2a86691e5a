#!/usr/bin/env bash
# The game in a real window on an X server of its own (Xvfb), driven by real key and mouse
# events (xdotool), read back through its trace and a grab of the window (ImageMagick).
#   window-test.sh BINARY
set -euo pipefail
game=${1:?usage: window-test.sh BINARY}
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "window-test: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "window-test: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy
# Under the sanitizers: the X11 and D-Bus client libraries SDL loads (some unloaded again before
# exit) keep allocations that LeakSanitizer reports without a frame of ours. Every other test still
# checks our own code for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

trace="$work/trace.jsonl"
"$game" --data-dir "$work/data" --trace "$trace" --size 1280x720 --seconds 25 \
  >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name "^Eagle Guard$" | head -1)
[ -n "$window" ] || { echo "window-test: no game window" >&2; cat "$work/stderr" >&2; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true

# Waits until the trace has a record matching the pattern, for at most $2 seconds.
wait_for() {
  for _ in $(seq $(( ${2:-10} * 10 ))); do
    grep -q "$1" "$trace" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "window-test: no trace record like $1" >&2
  return 1
}
# Repeats an action every half second until the trace has a record matching $1: screens block
# input while they move, and a loaded machine draws slowly.
until_traced() {
  local pattern=$1
  shift
  for _ in $(seq 30); do
    "$@"
    sleep 0.5
    grep -q "$pattern" "$trace" 2>/dev/null && return 0
  done
  echo "window-test: '$*' never gave $pattern" >&2
  return 1
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
key() { xdotool key "$1"; }

# Title: Enter puts the focus on Start, Enter again presses it.
until_traced '"kind":"input.click","widget":"BtnStart"' key Return
# Level select: the same two keys choose level 1.
until_traced '"kind":"input.click","widget":"LevelButton_1(Clone)"' key Return
wait_for '"kind":"log","text":"LEVEL: 1"'
# Battle: the mouse on the pause button (top of the right panel), Escape resumes.
until_traced '"kind":"time.scale","value":0.0' click 1147 56
grep -q '"kind":"input.click","widget":"BtnPause"' "$trace"
until_traced '"kind":"time.scale","value":1.0' key Escape
grep -q '"kind":"input.click","widget":"BtnResume"' "$trace"
sleep 0.3
import -window "$window" "$work/window.png"

# The left side panel is drawn: its dark blue, not the black of an empty window.
pixel=$(convert "$work/window.png" -format '%[pixel:p{100,100}]' info:)
size=$(convert "$work/window.png" -format '%wx%h' info:)
[ "$size" = 1280x720 ] || { echo "window-test: window grab is $size" >&2; exit 1; }
case "$pixel" in
  "srgb(0,0,0)"|"black") echo "window-test: the window is black at the side panel" >&2; exit 1 ;;
esac

# SDL turns SIGTERM into a quit, as a window manager's close would be.
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" = 0 ] || { echo "window-test: the game exited with $status" >&2; cat "$work/stderr" >&2; exit 1; }
echo "window-test: title, level select, level 1, pause and resume by real keys and clicks"
