#!/usr/bin/env bash
# Two players on one keyboard in a real window on Xvfb: a one-player battle, Enter brings
# player 2 in and opens level 1's ford (its water drawn as ground at once), then the arrows move
# player 2's tank and W moves player 1's, read back from the trace ("tank.move" records, player
# 2's with "player": 2), the window's pixels and the final --state.
#   two-player-test.sh BINARY [EVIDENCE_DIR]
set -euo pipefail
game=${1:?usage: two-player-test.sh BINARY [EVIDENCE_DIR]}
keep=${2:-}
. "$(dirname "$0")/xvfb-session.sh"
xvfb_session two-player-test xdotool import convert

trace="$work/trace.jsonl"
"$game" --data-dir "$work/data" --trace "$trace" --state --size 1280x720 --level 1 --seed 1 \
  --seconds 40 >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
game_window
# Holds a key down for $2 seconds.
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
moves() { grep '"kind":"tank.move"' "$trace" || true; }

# One player: the battle starts; the tank is in control two seconds in.
wait_for '"kind":"log","text":"LEVEL: 1"' 15
sleep 3.5
! grep -q '"kind":"tank.move"' "$trace" || { echo "two-player-test: moves traced with one player" >&2; exit 1; }
import -window "$window" "$work/alone.png"
# Enter: player 2 joins and arrives at their place.
until_joined() {
  for _ in $(seq 10); do
    xdotool key Return
    sleep 0.5
    grep -q '"text":"Player 2 joins"' "$trace" && return 0
  done
  echo "two-player-test: Enter never brought player 2 in" >&2
  return 1
}
until_joined
sleep 1.5  # player 2's arrival: in control a second after placing
import -window "$window" "$work/joined.png"
grep -q '"kind":"way.open","cells":4,"player":2' "$trace" || { echo "two-player-test: no way.open for player 2" >&2; exit 1; }
# The ford (columns 18-19 of rows 2-3): its mean colour, blue water alone, ground once joined.
ford() { convert "$1" -crop 40x40+820+600 -resize '1x1!' -format '%[fx:int(255*(b-r))]' info:; }
[ "$(ford "$work/alone.png")" -gt 50 ] || { echo "two-player-test: no water at the ford alone" >&2; exit 1; }
[ "$(ford "$work/joined.png")" -lt 20 ] || { echo "two-player-test: the ford still shows water: the field was not redrawn" >&2; exit 1; }

# The arrows move player 2's tank only (right, along the bottom).
before=$(moves | wc -l)
hold Right 0.6
sleep 0.2
arrows=$(moves | tail -n +$((before + 1)))
echo "$arrows" | grep -q '"heading":"right","player":2' || { echo "two-player-test: Right did not move player 2: $arrows" >&2; exit 1; }
if echo "$arrows" | grep -v '"player":2' | grep -q '"heading":"right"'; then
  echo "two-player-test: Right moved player 1 too: $arrows" >&2; exit 1
fi
# W moves player 1's only.
before=$(moves | wc -l)
hold w 0.6
sleep 0.2
wasd=$(moves | tail -n +$((before + 1)))
echo "$wasd" | grep -v '"player":2' | grep -q '"heading":"up"' || { echo "two-player-test: W did not move player 1: $wasd" >&2; exit 1; }
if echo "$wasd" | grep '"player":2' | grep -q '"heading":"up"'; then
  echo "two-player-test: W moved player 2 too: $wasd" >&2; exit 1
fi
import -window "$window" "$work/moved.png"

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" = 0 ] || { echo "two-player-test: the game exited with $status" >&2; cat "$work/stderr" >&2; exit 1; }
# Both players are in the final state. (Where their tanks stand is the trace's to tell: a tank
# shot in the meantime is back at its place.)
state=$(tail -1 "$work/stdout")
echo "$state" | python3 -c '
import json, sys
assert [p["player"] for p in json.loads(sys.stdin.read())["players"]] == [1, 2]
' || { echo "two-player-test: the state does not hold both players: $state" >&2; exit 1; }
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$trace" "$keep/window-trace.jsonl"
  cp "$work/alone.png" "$work/joined.png" "$work/moved.png" "$keep/"
  echo "$state" > "$keep/window-state.json"
fi
echo "two-player-test: Enter brought player 2 in; the arrows moved player 2, W player 1"
