#!/usr/bin/env bash
# Keys alone in a real window on Xvfb, read back through the trace. A returning player (levels 1
# to 3 reached): the first Enter presses START, the next starts level 3, Up held half a second
# steers, Space fires and pauses nothing, Escape pauses and Escape resumes. Then a bot wins
# level 1 and Enter on its tally goes on to level 2.
#   keys-test.sh BINARY [EVIDENCE_DIR]   (the traces and window grabs are kept in EVIDENCE_DIR)
set -euo pipefail
game=${1:?usage: keys-test.sh BINARY [EVIDENCE_DIR]}
evidence=${2:-}
. "$(dirname "$0")/xvfb-session.sh"
xvfb_session keys-test xdotool import sqlite3

fail() {
  echo "keys-test: $*" >&2
  [ -n "${trace:-}" ] && tail -n 30 "$trace" >&2
  exit 1
}
# The first trace line after line $2 (default 0) matching $1, within $3 seconds (default 10).
# Prints its line number.
await() {
  local pattern=$1 after=${2:-0}
  for _ in $(seq $(( ${3:-10} * 10 ))); do
    local n
    n=$(tail -n +"$((after + 1))" "$trace" 2>/dev/null | grep -n -m1 "$pattern" | cut -d: -f1 || true)
    [ -n "$n" ] && { echo $((after + n)); return 0; }
    sleep 0.1
  done
  fail "no trace record like $pattern"
}
# Fails when a line after $2 matches $1.
none_after() {
  if tail -n +"$(($2 + 1))" "$trace" | grep -q "$1"; then fail "unexpected $1"; fi
}
# Starts the game in a window with the arguments given and finds its window.
launch() {
  "$game" --data-dir "$work/data" --trace "$trace" --size 1280x720 "$@" \
    >"$work/stdout" 2>"$work/stderr" &
  game_pid=$!
  window=$(timeout 10 xdotool search --sync --name "^Eagle Guard$" | head -1)
  [ -n "$window" ] || { cat "$work/stderr" >&2; fail "no game window"; }
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}
# SDL turns SIGTERM into a quit, as a window manager's close would be.
close_game() {
  kill -TERM "$game_pid"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" = 0 ] || { cat "$work/stderr" >&2; fail "the game exited with $status"; }
}
grab() {
  import -window "$window" "$work/$1.png"
  [ -z "$evidence" ] || cp "$work/$1.png" "$evidence/"
}
key() { xdotool key "$1"; }

# The stored record of a player who reached level 3.
"$game" --headless --frames 1 --data-dir "$work/data" >/dev/null 2>&1
sqlite3 "$work/data/settings.db" \
  "INSERT OR REPLACE INTO settings VALUES ('ADD_LEVEL', '{\"listLevelPassed\":[1,2,3]}')"

trace="$work/keys.jsonl"
launch --seconds 40
at=$(await '"kind":"ui.focus","widget":"BtnStart"')
grab title
key Return
at=$(await '"kind":"input.click","widget":"BtnStart"' "$at" 3)
at=$(await '"kind":"ui.focus","widget":"LevelButton_3(Clone)"' "$at")
grab level-select
key Return
at=$(await '"kind":"input.click","widget":"LevelButton_3(Clone)"' "$at" 3)
at=$(await '"kind":"log","text":"LEVEL: 3"' "$at")
sleep 2.5  # the tank is in control 1 s after the level is built, the screen free 0.5 s later
grab battle-before
xdotool keydown Up
sleep 0.5
xdotool keyup Up
sleep 0.2
grab battle-after-up
key space
fire=$(await '"kind":"input.click","widget":"FireButton"' "$at" 3)
await '"kind":"sound.play","name":"impact"' "$fire" 3 >/dev/null  # the shell hit something
sleep 0.5
none_after '"kind":"ui.focus"' "$at"
none_after '"kind":"input.click","widget":"BtnPause"' "$at"
none_after '"kind":"time.scale"' "$at"
key Escape
at=$(await '"kind":"input.click","widget":"BtnPause"' "$fire" 3)
at=$(await '"kind":"time.scale","value":0.0' "$at" 3)
await '"kind":"ui.focus","widget":"BtnResume"' "$at" 3 >/dev/null
grab paused
key Escape
at=$(await '"kind":"input.click","widget":"BtnResume"' "$at" 3)
await '"kind":"time.scale","value":1.0' "$at" 3 >/dev/null
close_game
[ -z "$evidence" ] || cp "$trace" "$evidence/"

# A won level's tally: its next button has the focus, and the first Enter presses it.
trace="$work/tally.jsonl"
launch --level 1 --autoplay --seed 1 --seconds 150
at=0
for _ in 1 2 3; do
  at=$(await '"kind":"ui.focus","widget":"Btn\(NextLevel\|Restart\)"' "$at" 140)
  grep -q '"widget":"BtnNextLevel"' <(sed -n "${at}p" "$trace") && break
  key Return  # the bot lost this time: restart and let it try again
done
sed -n "${at}p" "$trace" | grep -q '"widget":"BtnNextLevel"' || fail "the bot never won level 1"
grab tally
key Return
at=$(await '"kind":"input.click","widget":"BtnNextLevel"' "$at" 3)
await '"kind":"log","text":"LEVEL: 2"' "$at" >/dev/null
close_game
[ -z "$evidence" ] || cp "$trace" "$evidence/"
echo "keys-test: START, level 3, steer, fire, pause, resume and the next level by keys alone"
