#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each briefly from its seed corpus; any
# crash, leak or sanitizer report fails the run. Inputs the fuzzer finds go to a scratch folder,
# never into the committed corpus; an input that breaks a target is kept in
# BUILD_DIR/fuzz-artifacts/.
#   FUZZ_SECONDS   seconds per target (default 15; 0: no limit, e.g. with -runs=N)
#   FUZZ_TARGETS   names to run (default: every fuzz/fuzz_*.cpp)
#   BUILD_DIR      build folder (default: build-fuzz)
# Extra arguments go to every target, e.g. ./fuzz/smoke.sh -runs=10000000
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

build=${BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-15}
if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -ra targets <<<"$FUZZ_TARGETS"
else
  targets=()
  for src in fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

CXX=clang++ cmake -S . -B "$build" -G Ninja -DEG_FUZZ=ON -DEG_BENCH=OFF >/dev/null
# Only the targets and what they link, not the game's tests and tools.
cmake --build "$build" --target "${targets[@]}"
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for t in "${targets[@]}"; do
  seeds=fuzz/corpus/$t
  if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
    echo "fuzz: $t has no seed corpus in $seeds" >&2
    exit 1
  fi
  mkdir -p "$scratch/$t"
  echo "fuzz: $t for ${seconds}s from $seeds"
  if ! "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$t-" "$@" "$scratch/$t" "$seeds" \
      >"$scratch/$t.log" 2>&1; then
    tail -60 "$scratch/$t.log" >&2
    echo "fuzz: $t failed; the input that broke it:" >&2
    ls "$artifacts/$t"-* >&2 || true
    exit 1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$scratch/$t.log" | sed "s/^/fuzz: $t /"
done
