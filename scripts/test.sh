#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test.
#   BUILD_DIR   build folder (default: build)
#   EG_SANITIZE=1  build with AddressSanitizer and UndefinedBehaviorSanitizer
#   CXX         compiler for a new build folder (CI builds the sanitizer run with clang++)
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
./scripts/check-format.sh

build=${BUILD_DIR:-build}
flags=(-DEG_WERROR=ON)
if [ "${EG_SANITIZE:-0}" = 1 ]; then
  flags+=(-DEG_SANITIZE=ON -DEG_BENCH=OFF)
fi
cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
