#!/usr/bin/env bash
# The full monkey test: a seeded stream of 100000 random clicks, drags, keys and gamepad stick
# values over every screen, built with AddressSanitizer and UndefinedBehaviorSanitizer. The
# short form runs with the suite.
#   EG_MONKEY_EVENTS (100000)  EG_MONKEY_SEED  EG_MONKEY_HOME_EVERY (500)  BUILD_DIR (build-asan)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-asan}
cmake -S . -B "$build" -G Ninja -DEG_WERROR=ON -DEG_SANITIZE=ON -DEG_BENCH=OFF >/dev/null
cmake --build "$build" --target test_integration
EG_MONKEY_EVENTS=${EG_MONKEY_EVENTS:-100000} "$build/tests/test_integration" --gtest_filter='MonkeyTest.*'
