#!/usr/bin/env bash
# A short game in a real window on Xvfb (title, level select, level 1, steering and shots by
# real key and mouse events), recorded with --record, then replayed headless and in a window:
# both replays must give the recording run's trace apart from rt, and the same last frame to
# the byte. The windows draw with SDL's software renderer, as headless screenshots do, so the
# three pictures come from one rasteriser.
#   replay-test.sh BINARY
set -euo pipefail
game=${1:?usage: replay-test.sh BINARY}
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "replay-test: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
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
fail() { echo "replay-test: $*" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

trace="$work/record.jsonl"
"$game" --data-dir "$work/data" --record "$work/game.replay" --trace "$trace" \
  --screenshot "$work/record.png" --seconds 40 >/dev/null 2>"$work/record.err" &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name "^Eagle Guard$" | head -1)
[ -n "$window" ] || { cat "$work/record.err" >&2; fail "no game window"; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
until_traced() {
  local pattern=$1
  shift
  for _ in $(seq 30); do
    "$@"
    sleep 0.5
    grep -q "$pattern" "$trace" 2>/dev/null && return 0
  done
  fail "'$*' never gave $pattern"
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# The focus starts on each menu's default button: START, then the highest level reached.
until_traced '"kind":"input.click","widget":"BtnStart"' xdotool key Return
until_traced '"kind":"input.click","widget":"LevelButton_1(Clone)"' xdotool key Return
until_traced '"text":"LEVEL: 1"' true
sleep 4
xdotool keydown Up; sleep 0.6; xdotool keyup Up
until_traced '"kind":"input.click","widget":"FireButton"' click 1144 580
xdotool key space
sleep 0.5
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" = 0 ] || { cat "$work/record.err" >&2; fail "the recording run exited with $status"; }
tail -1 "$work/game.replay" | grep -q '"end":true' || fail "the recording has no end line"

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
