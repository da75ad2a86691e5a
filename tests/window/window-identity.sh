#!/usr/bin/env bash
# The window tells the desktop who it is: its class is the desktop file's id (which names it
# again as StartupWMClass) and it carries the game's icon; a quiet run writes nothing on
# standard error.
#   window-identity.sh BINARY APP_ID DESKTOP_FILE
set -euo pipefail
game=${1:?usage: window-identity.sh BINARY APP_ID DESKTOP_FILE}
app_id=${2:?}
desktop=${3:?}
. "$(dirname "$0")/xvfb-session.sh"
xvfb_session window-identity xdotool xprop

grep -qx "StartupWMClass=$app_id" "$desktop" || { echo "window-identity: $desktop lacks StartupWMClass=$app_id" >&2; exit 1; }
"$game" --data-dir "$work/data" --seconds 6 >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
game_window
props=$(xprop -id "$window" WM_CLASS _NET_WM_ICON)
echo "$props" | grep -qx "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" ||
  { echo "window-identity: class is not $app_id:" >&2; echo "$props" | head -1 >&2; exit 1; }
echo "$props" | grep -q "Icon (64 x 64)" ||
  { echo "window-identity: no 64 x 64 icon on the window" >&2; exit 1; }
wait "$game_pid"
game_pid=
[ ! -s "$work/stderr" ] || { echo "window-identity: the game wrote on standard error:" >&2; cat "$work/stderr" >&2; exit 1; }
echo "window-identity: class $app_id, icon 64 x 64, standard error empty"
