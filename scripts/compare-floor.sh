#!/usr/bin/env bash
# Runs the game and a bare SDL program (bench/floor/sdl_floor.cpp) side by side, interleaved,
# and prints the medians of what they cost, with their ratios:
#   frame  CPU of a battle of N frames minus one of M frames, per frame, against the same
#          difference of the floor's N and M frames (clear and present), for each level asked
#   start  CPU from launch to the first presented frame (one frame, then quit) against the
#          floor's init, window and one present
#   peak   peak resident memory of the N-frame battle of the first level against the floor's
#          N frames
#   sim    bench_battle's game seconds per CPU second (headless, one core)
#   still  CPU per second on a still screen (the level select, the pause panel) from 8 s to
#          14 s after launch, against the floor's over the same seconds presenting 60 frames a
#          second
# On SDL's dummy video driver with the software renderer, and with --window in a real window
# on an X server of its own (Xvfb, software renderer), where presenting costs what it costs a
# player. With --before DIR, the same figures of another build (a build folder) are measured
# in the same rounds, interleaved, in a column of their own.
# Usage: scripts/compare-floor.sh [--runs R] [--frames N] [--base M] [--levels "L..."]
#                                 [--build DIR] [--before DIR] [--window]
set -euo pipefail
cd "$(dirname "$0")/.."

runs=5 frames=600 base=120 levels="1 2" build=build before= window=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --base) base=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --before) before=$2; shift 2 ;;
    --window) window=1; shift ;;
    *) echo "usage: $0 [--runs R] [--frames N] [--base M] [--levels \"L...\"] [--build DIR] [--before DIR] [--window]" >&2; exit 2 ;;
  esac
done
[ "$frames" -gt "$base" ] || { echo "compare-floor: --frames must exceed --base" >&2; exit 2; }
floor=$build/bench/sdl_floor meter=$build/bench/measure_run
builds=(now) dirs=("$build")
[ -n "$before" ] && builds+=(before) dirs+=("$before")
for b in "$floor" "$meter"; do
  [ -x "$b" ] || { echo "compare-floor: $b is not built (cmake --build $build)" >&2; exit 1; }
done
for d in "${dirs[@]}"; do
  for b in "$d/eagleguard" "$d/bench/bench_battle"; do
    [ -x "$b" ] || { echo "compare-floor: $b is not built" >&2; exit 1; }
  done
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
if [ $window = 1 ]; then
  command -v Xvfb >/dev/null || { echo "compare-floor: Xvfb is missing (scripts/install-deps.sh)" >&2; exit 1; }
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "compare-floor: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11
  where="a real window on Xvfb (x11), software renderer"
else
  export SDL_VIDEODRIVER=dummy
  # Keeps the game in its window on the dummy driver instead of the no-display demo.
  export EG_ALLOW_DUMMY_VIDEO=1
  where="SDL dummy video, software renderer"
fi

# Appends "cpu_seconds wall_seconds peak_kib" of one run of the command to $work/$1.
measure() {
  local out=$1; shift
  "$meter" "$work/one" "$@" >/dev/null 2>"$work/stderr" ||
    { echo "compare-floor: failed: $*" >&2; cat "$work/stderr" >&2; exit 1; }
  cat "$work/one" >>"$work/$out"
}

# Still screens: a script that reaches them; the CPU a process spends from 8 s to 14 s after
# its launch, read from /proc in clock ticks, is appended to $work/$1.
still_from=8 still_to=14
echo '{"at": 3.5, "click": "btnStart"}' >"$work/select.jsonl"
echo '{"at": 4, "click": "btnPause"}' >"$work/pause.jsonl"
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
still() {
  local out=$1; shift
  "$@" >/dev/null 2>&1 &
  local pid=$! a b
  sleep "$still_from"; a=$(ticks $pid)
  sleep $((still_to - still_from)); b=$(ticks $pid)
  wait $pid || { echo "compare-floor: failed: $*" >&2; exit 1; }
  echo $((b - a)) >>"$work/$out"
}
still_runs() {  # BUILD_INDEX
  local game=${dirs[$1]}/eagleguard b=${builds[$1]}
  local run=("$game" --data-dir "$work/data_$b" --seed 1 --seconds $((still_to + 1)))
  still "${b}_still_select" "${run[@]}" --script "$work/select.jsonl"
  still "${b}_still_pause" "${run[@]}" --script "$work/pause.jsonl" --level 1
}

# One untimed round first: files in the page cache, settings made.
"$floor" --frames 2 >/dev/null 2>&1
for i in "${!builds[@]}"; do
  "${dirs[$i]}/eagleguard" --data-dir "$work/data_${builds[$i]}" --seed 1 --frames 2 >/dev/null 2>&1
done

for ((r = 1; r <= runs; ++r)); do
  measure floor_start "$floor" --frames 1
  measure floor_n "$floor" --frames "$frames"
  measure floor_m "$floor" --frames "$base"
  still floor_still "$floor" --frames $(((still_to + 1) * 60))
  for i in "${!builds[@]}"; do
    b=${builds[$i]} game=${dirs[$i]}/eagleguard
    run=("$game" --data-dir "$work/data_$b" --seed 1)
    measure "${b}_start" "${run[@]}" --frames 1
    for level in $levels; do
      measure "${b}_n_$level" "${run[@]}" --level "$level" --autoplay --frames "$frames"
      measure "${b}_m_$level" "${run[@]}" --level "$level" --autoplay --frames "$base"
    done
    still_runs "$i"
    "${dirs[$i]}/bench/bench_battle" --benchmark_format=csv 2>/dev/null |
      awk -F, '/BM_Level99WithBot/ { print $NF }' | tr -d '"' >>"$work/${b}_sim"
  done
done

# median FILE COLUMN
median() { awk -v c="$2" '{ print $c }' "$work/$1" | sort -g | awk '{ v[NR] = $1 } END {
  print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

fn=$(median floor_n 1) fm=$(median floor_m 1) fs=$(median floor_start 1) fp=$(median floor_n 3)
ff=$(awk -v a="$fn" -v b="$fm" -v n="$frames" -v m="$base" 'BEGIN { print (a - b) / (n - m) * 1000 }')
hz=$(getconf CLK_TCK)
fstill=$(awk -v t="$(median floor_still 1)" -v hz="$hz" -v d=$((still_to - still_from)) 'BEGIN { print t / hz / d * 1000 }')

# row LABEL UNIT GOAL VALUE_NOW [VALUE_BEFORE] FLOOR: one line of the table, ratios to FLOOR.
header="| figure |"; rule="|---|"
for b in "${builds[@]}"; do header+=" Eagle Guard ($b) | ratio |"; rule+="---|---|"; done
row() {
  local label=$1 unit=$2 goal=$3; shift 3
  local floorv=${*: -1} line="| $label |"
  for v in "${@:1:$#-1}"; do
    line+=$(awk -v v="$v" -v f="$floorv" -v u="$unit" 'BEGIN {
      printf " %.3g %s | %s |", v, u, (f > 0 ? sprintf("%.2f x", v / f) : "") }')
  done
  line+=$(awk -v f="$floorv" -v u="$unit" -v g="$goal" 'BEGIN { printf " %.3g %s | %s |", f, u, g }')
  echo "$line"
}
values() {  # KIND: the figure of every build
  for b in "${builds[@]}"; do
    case $1 in
      frame_*) l=${1#frame_}
        awk -v a="$(median "${b}_n_$l" 1)" -v c="$(median "${b}_m_$l" 1)" -v n="$frames" -v m="$base" \
          'BEGIN { print (a - c) / (n - m) * 1000 }' ;;
      start) awk -v a="$(median "${b}_start" 1)" 'BEGIN { print a * 1000 }' ;;
      peak) first=${levels%% *}; awk -v a="$(median "${b}_n_$first" 3)" 'BEGIN { print a / 1024 }' ;;
      sim) median "${b}_sim" 1 ;;
      still_*) awk -v t="$(median "${b}_$1" 1)" -v hz="$hz" -v d=$((still_to - still_from)) \
          'BEGIN { print t / hz / d * 1000 }' ;;
    esac
  done
}

echo "Medians of $runs interleaved runs; $where, 1280 x 720."
echo "Battles: bot, seed 1, $frames frames minus $base frames. Still screens: CPU from ${still_from} s to ${still_to} s after launch."
echo
echo "$header bare SDL | goal |"
echo "$rule---|---|"
for level in $levels; do
  row "CPU per drawn battle frame, level $level" ms "<= 1.5 x" $(values "frame_$level") "$ff"
done
row "CPU from launch to the first frame" ms "<= 3 x" $(values start) "$(awk -v a="$fs" 'BEGIN { print a * 1000 }')"
row "peak resident memory in the battle" MiB "<= 32 MiB" $(values peak) "$(awk -v a="$fp" 'BEGIN { print a / 1024 }')"
row "CPU per second, still level select (floor: 60 presents a second)" ms "<= 0.1 x" $(values still_select) "$fstill"
row "CPU per second, still pause panel (floor: 60 presents a second)" ms "<= 0.1 x" $(values still_pause) "$fstill"
echo
echo "bench_battle, game seconds per CPU second (goal >= 5000 x):$(for b in "${builds[@]}"; do printf ' %s %s;' "$b" "$(median "${b}_sim" 1)"; done)"
