#!/usr/bin/env bash
# Runs the game and a bare SDL program (bench/floor/sdl_floor.cpp) side by side, interleaved,
# on SDL's dummy video driver with the software renderer, and prints the medians of CPU time,
# wall time and peak resident memory with their ratios:
#   frame  CPU of a battle of N frames minus one of M frames, per frame, against the same
#          difference of the floor's N and M frames (clear and present)
#   start  CPU from launch to the first presented frame (one frame, then quit) against the
#          floor's init, window and one present
#   peak   peak resident memory of the N-frame battle against the floor's N frames
# Usage: scripts/compare-floor.sh [--runs R] [--frames N] [--base M] [--level L] [--build DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

runs=5 frames=600 base=120 level=1 build=build
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --base) base=$2; shift 2 ;;
    --level) level=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "usage: $0 [--runs R] [--frames N] [--base M] [--level L] [--build DIR]" >&2; exit 2 ;;
  esac
done
[ "$frames" -gt "$base" ] || { echo "compare-floor: --frames must exceed --base" >&2; exit 2; }
game=$build/eagleguard floor=$build/bench/sdl_floor meter=$build/bench/measure_run
for b in "$game" "$floor" "$meter"; do
  [ -x "$b" ] || { echo "compare-floor: $b is not built (cmake --build $build)" >&2; exit 1; }
done

export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
# Keeps the game in its window on the dummy driver instead of the no-display demo.
export EG_ALLOW_DUMMY_VIDEO=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Appends "cpu_seconds wall_seconds peak_kib" of one run of the command to $work/$1.
measure() {
  local out=$1; shift
  "$meter" "$work/one" "$@" >/dev/null 2>"$work/stderr" ||
    { echo "compare-floor: failed: $*" >&2; cat "$work/stderr" >&2; exit 1; }
  cat "$work/one" >>"$work/$out"
}

game_run=("$game" --data-dir "$work/data" --seed 1)
battle=("${game_run[@]}" --level "$level" --autoplay --frames)

# One untimed round first: files in the page cache, settings made.
"$floor" --frames 2 >/dev/null 2>&1
"${game_run[@]}" --frames 2 >/dev/null 2>&1

for ((r = 1; r <= runs; ++r)); do
  measure floor_start "$floor" --frames 1
  measure game_start "${game_run[@]}" --frames 1
  measure floor_n "$floor" --frames "$frames"
  measure game_n "${battle[@]}" "$frames"
  measure floor_m "$floor" --frames "$base"
  measure game_m "${battle[@]}" "$base"
done

# median FILE COLUMN
median() { awk -v c="$2" '{ print $c }' "$work/$1" | sort -g | awk '{ v[NR] = $1 } END {
  print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

awk -v runs="$runs" -v n="$frames" -v m="$base" -v level="$level" \
  -v gs="$(median game_start 1)" -v fs="$(median floor_start 1)" \
  -v gsw="$(median game_start 2)" -v fsw="$(median floor_start 2)" \
  -v gn="$(median game_n 1)" -v gm="$(median game_m 1)" \
  -v fn="$(median floor_n 1)" -v fm="$(median floor_m 1)" \
  -v gp="$(median game_n 3)" -v fp="$(median floor_n 3)" 'BEGIN {
  gf = (gn - gm) / (n - m) * 1000; ff = (fn - fm) / (n - m) * 1000
  printf "Medians of %d interleaved runs; SDL dummy video, software renderer, 1280 x 720.\n", runs
  printf "Battle: level %d, bot, seed 1, %d frames minus %d frames.\n\n", level, n, m
  printf "| figure | Eagle Guard | bare SDL | ratio | goal |\n|---|---|---|---|---|\n"
  printf "| CPU per drawn battle frame | %.3f ms | %.3f ms | %.1f x | <= 2 x |\n", gf, ff, (ff > 0 ? gf / ff : 0)
  printf "| CPU from launch to the first frame | %.1f ms | %.1f ms | %.1f x | <= 4 x |\n", gs * 1000, fs * 1000, (fs > 0 ? gs / fs : 0)
  printf "| wall from launch to the first frame | %.1f ms | %.1f ms | %.1f x | |\n", gsw * 1000, fsw * 1000, (fsw > 0 ? gsw / fsw : 0)
  printf "| peak resident memory in the battle | %.1f MiB | %.1f MiB | %.1f x | <= 40 MiB |\n", gp / 1024, fp / 1024, (fp > 0 ? gp / fp : 0)
}'
