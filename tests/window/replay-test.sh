#!/usr/bin/env bash
# A short game in a real window on Xvfb (title, level select, level 1, steering and shots by
# real key and mouse events), recorded with --record, then replayed headless and in a window:
# both replays must give the recording run's trace apart from rt, and the same last frame to
# the byte at the size the window was resized to. The windows draw with SDL's software
# renderer, as headless screenshots do, so the three pictures come from one rasteriser.
#   replay-test.sh BINARY
set -euo pipefail
game=${1:?usage: replay-test.sh BINARY}
. "$(dirname "$0")/xvfb-session.sh"
xvfb_session replay-test xdotool python3
export SDL_RENDER_DRIVER=software
fail() { echo "replay-test: $*" >&2; exit 1; }

trace="$work/record.jsonl"
"$game" --data-dir "$work/data" --record "$work/game.replay" --trace "$trace" \
  --screenshot "$work/record.png" --seconds 40 >/dev/null 2>"$work/record.err" &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name "^Eagle Guard$" | head -1)
[ -n "$window" ] || { cat "$work/record.err" >&2; fail "no game window"; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
# The focus starts on each menu's default button: START, then the highest level reached.
until_traced '"kind":"input.click","widget":"BtnStart"' xdotool key Return
until_traced '"kind":"input.click","widget":"LevelButton_1(Clone)"' xdotool key Return
until_traced '"text":"LEVEL: 1"' true
sleep 4
xdotool keydown Up; sleep 0.6; xdotool keyup Up
until_traced '"kind":"input.click","widget":"FireButton"' click 1144 580
xdotool key space
# A resize while paused: the windowed replay resizes its window on the same frame.
xdotool windowsize --sync "$window" 960 540
sleep 0.5
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" = 0 ] || { cat "$work/record.err" >&2; fail "the recording run exited with $status"; }
tail -1 "$work/game.replay" | grep -q '"end":true' || fail "the recording has no end line"
grep -q '"size":\[960,540\]' "$work/game.replay" || fail "the recording kept no resize"

"$game" --replay "$work/game.replay" --headless --data-dir "$work/data" \
  --trace "$work/headless.jsonl" --screenshot "$work/headless.png" >/dev/null 2>"$work/headless.err" ||
  { cat "$work/headless.err" >&2; fail "the headless replay failed"; }
"$game" --replay "$work/game.replay" --data-dir "$work/data" \
  --trace "$work/window.jsonl" --screenshot "$work/window.png" >/dev/null 2>"$work/window.err" ||
  { cat "$work/window.err" >&2; fail "the windowed replay failed"; }

without_rt() {
  python3 -c 'import json, sys
for line in open(sys.argv[1]):
    r = json.loads(line); r.pop("rt", None); print(json.dumps(r, sort_keys=True))' "$1"
}
without_rt "$trace" >"$work/record.nort"
for run in headless window; do
  without_rt "$work/$run.jsonl" >"$work/$run.nort"
  cmp -s "$work/record.nort" "$work/$run.nort" || {
    diff "$work/record.nort" "$work/$run.nort" | head >&2; fail "the $run replay's trace differs"; }
  cmp -s "$work/record.png" "$work/$run.png" || fail "the $run replay's last frame differs"
done
[ "$(ls "$work/data/replays" 2>/dev/null | wc -l)" = 0 ] || fail "a run with --record or --replay kept a session"
echo "replay-test: a windowed game of $(grep -c '"frame"' "$work/game.replay") lines replayed headless and in a window, same trace and last frame"
