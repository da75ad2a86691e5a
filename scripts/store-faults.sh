#!/usr/bin/env bash
# Tries each fault a store can meet on disk on each of the game's three stores, from outside,
# through the binary, and writes what happened as a Markdown table (FOLDER/faults.md) with the
# logs beside it. For each store and fault: a folder that played one launch (a profile with a
# score of 1000, a high score of 1000) gets the fault; `--analytics` runs on it first (its bytes
# must stay as they were); then a launch under the fault, then a relaunch that opens the
# leaderboard from the title and `--analytics` again. With a second connection holding BEGIN
# EXCLUSIVE (for the first 2 s of the launch, or past its end), the launch runs under gdb and the
# longest frame is measured.
#   usage: scripts/store-faults.sh [FOLDER]     GAME (build/eagleguard)
set -uo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${GAME:-build/eagleguard}")
here=$PWD
out=$(realpath -m "${1:-store-faults}")
mkdir -p "$out"
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT

board='{"at": 3.5, "click": "btnLeaderBoard"}'
echo "$board" >"$work/board.jsonl"
chmod 644 "$work/board.jsonl"
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# The store lines of a launch's log, joined for a table cell (the folder shown as DATA).
store_lines() {
  grep -E '^(Settings|Analytics|GameServices|Store):|Could not resolve|eagleguard:' "$1" |
    sed 's/|/\\|/g' | awk 'BEGIN { ORS = "<br>" } { print }'
}

seed() {
  local data=$1
  "$game" --headless --verbose --data-dir "$data" --seconds 3 >/dev/null 2>&1
  sqlite3 "$data/gameservices.db" \
    "INSERT INTO profile VALUES(1, 'local-1', 'ACE'); INSERT INTO scores VALUES('', 'local-1', 'ACE', 1000, 1);"
  sqlite3 "$data/settings.db" "UPDATE settings SET value = 1000 WHERE key = 'HighScore';"
}

counters() {
  sqlite3 "$1/settings.db" "SELECT group_concat(key || '=' || value, ' ') FROM settings WHERE key IN ('openApp', 'openCount', 'HighScore')" 2>/dev/null
}

# Runs the game as the fault asks (as nobody, on a full disk, or plainly).
launch() {
  local how=$1
  shift
  case $how in
    nobody) "${nobody[@]}" "$game" "$@" ;;
    # Through a pipe: the limit would stop the log too on its way into a file.
    full) bash -c 'trap "" XFSZ; ulimit -f 0; exec "$@"' _ "$game" "$@" 2>&1 | cat ;;
    *) "$game" "$@" ;;
  esac
}

row() {
  local store=$1 fault=$2
  local case_dir=$work/$store-$fault data=$work/$store-$fault/data how=plain
  local files=("$data/$store")
  local log=$out/$store-$fault
  mkdir -p "$case_dir"
  chmod 755 "$case_dir"
  seed "$data"
  local file=$data/$store
  case $fault in
    garbage) rm -f "$file"-wal "$file"-shm && head -c 5000 /dev/urandom >"$file" ;;
    cut) truncate -s 2048 "$file" ;;
    folder) rm -f "$file" && mkdir -p "$file/inside" ;;
    foreign) rm -f "$file" && sqlite3 "$file" "CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('x');" ;;
    read-only-file)
      chmod 777 "$data" && chmod 666 "$data"/* && chmod 444 "$file"
      how=nobody
      ;;
    read-only-folder)
      chmod 666 "$data"/* && chmod 555 "$data"
      how=nobody
      ;;
    full-disk) how=full ;;
  esac
  local before after damaged_analytics="" exit_before
  before=$( (ls -A "$data"; sha256sum "$data"/* 2>/dev/null) | sha256sum)
  launch "$how" --analytics --data-dir "$data" >"$log.analytics-before.txt" 2>&1
  exit_before=$?
  after=$( (ls -A "$data"; sha256sum "$data"/* 2>/dev/null) | sha256sum)
  local unchanged=changed
  [[ $before == "$after" ]] && unchanged=unchanged

  local frames=""
  if [[ $fault == locked* ]]; then
    # "locked": held for the first 2 s of the launch; "locked-throughout": past its end.
    local hold=2
    [[ $fault == locked-throughout ]] && hold=30
    python3 -c 'import sqlite3, sys, time
c = sqlite3.connect(sys.argv[1], isolation_level=None)
c.execute("BEGIN EXCLUSIVE")
print("held", flush=True)
time.sleep(float(sys.argv[2]))' "$file" "$hold" >"$case_dir/holder.txt" 2>&1 &
    local holder=$!
    until grep -q held "$case_dir/holder.txt" 2>/dev/null; do sleep 0.05; done
    local started=$SECONDS
    gdb -q -batch -x "$here/scripts/frame-times.py" --args "$game" --headless --verbose --data-dir "$data" \
      --seconds 3 >"$log.launch.txt" 2>&1
    frames="$(grep -E '^frames' "$log.launch.txt" | tail -1), $((SECONDS - started)) s in all"
    kill "$holder" 2>/dev/null
    wait "$holder" 2>/dev/null
  else
    launch "$how" --headless --verbose --data-dir "$data" --seconds 3 >"$log.launch.txt" 2>&1
  fi
  local launched
  launched=$(store_lines "$log.launch.txt")
  local counted
  counted=$(counters "$data")

  launch "$how" --headless --verbose --data-dir "$data" --seconds 4.5 --script "$work/board.jsonl" \
    >"$log.relaunch.txt" 2>&1
  launch "$how" --analytics --data-dir "$data" >"$log.analytics-after.txt" 2>&1
  local exit_after=$?
  local shown events aside
  # "Start SignIn False": the leaderboard button tries an interactive sign-in (no profile yet).
  shown=$(grep -E '^Leaderboard: |^GameServices: (sign-in|the leaderboard)|^Start SignIn False' \
    "$log.relaunch.txt" | sort -u | sed 's/^Start SignIn False$/an interactive sign-in is tried/' |
    awk 'BEGIN { ORS = "<br>" } { print }')
  events=$(grep -E '^  \([0-9]+ events\)|No analytics|eagleguard:' "$log.analytics-after.txt" |
    head -1 | sed 's/^ *//')
  aside=$(cd "$data" && ls -d ./*damaged* 2>/dev/null | sed 's|^\./||' | tr '\n' ' ')
  printf '| %s | %s | %s | %s (exit %s), bytes %s | %s (exit %s) | %s | %s | %s | %s |\n' \
    "$store" "$fault" "$launched" "$(head -1 "$log.analytics-before.txt" | sed 's/|/\\|/g')" \
    "$exit_before" "$unchanged" "$events" "$exit_after" "${shown:-nothing shown}" "$counted" \
    "${aside:--}" "${frames:--}" >>"$out/faults.md"
  chmod -R u+rwx "$data" 2>/dev/null
  sed -i "s|$work/$store-$fault/data|DATA|g" "$out/faults.md"
}

{
  echo "| store | fault | the launch logged | \`--analytics\` before the launch | \`--analytics\` after a relaunch | leaderboard after a relaunch | counters after the launch | moved aside | frames (lock held) |"
  echo "|---|---|---|---|---|---|---|---|---|"
} >"$out/faults.md"
for store in settings.db analytics.db gameservices.db; do
  for fault in garbage cut folder foreign read-only-file locked locked-throughout; do
    row "$store" "$fault"
  done
done
# These two take the whole folder, so all three stores at once.
row settings.db read-only-folder
row settings.db full-disk
echo "wrote $out/faults.md"
