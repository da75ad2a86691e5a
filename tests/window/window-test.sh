#!/usr/bin/env bash
# The game in a real window on an X server of its own (Xvfb), driven by real key and mouse
# events (xdotool), read back through its trace and a grab of the window (ImageMagick).
#   window-test.sh BINARY
set -euo pipefail
game=${1:?usage: window-test.sh BINARY}
. "$(dirname "$0")/xvfb-session.sh"
xvfb_session window-test xdotool import convert

trace="$work/trace.jsonl"
"$game" --data-dir "$work/data" --trace "$trace" --size 1280x720 --seconds 25 \
  >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
game_window
key() { xdotool key "$1"; }

# Title: the focus shows on Start and Enter presses it (again while the title still comes in).
until_traced '"kind":"input.click","widget":"BtnStart"' key Return
# Level select: Enter chooses level 1, the highest reached.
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
