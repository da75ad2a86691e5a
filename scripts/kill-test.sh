#!/usr/bin/env bash
# The full campaign kill test: the bot plays the whole game headless on one data folder and is
# killed again and again (at random moments, and by strace at each write and sync in turn),
# restarted on the same folder each time; every few kills the folder starts fresh. Some of the
# random kills land on runs asked to trace through a dangling link into the settings' WAL, or
# started with standard output and error closed. The short form of the same test runs with
# the suite.
#   EG_KILLS (1000)  EG_KILL_INSTALL kills per fresh folder (20)  EG_KILL_WRITES (50)
#   EG_KILL_SEED (the kills' moments)  EG_KILL_GAME_SEED (the game's: 10, whose campaign
#   reaches late levels)  BUILD_DIR (build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake --build "$build" --target eagleguard test_integration
EG_KILLS=${EG_KILLS:-1000} EG_KILL_INSTALL=${EG_KILL_INSTALL:-20} \
  EG_KILL_WRITES=${EG_KILL_WRITES:-50} \
  "$build/tests/test_integration" --gtest_filter='CampaignKillTest.*'
EG_STORE_KILLS=${EG_STORE_KILLS:-300} EG_STORE_KILL_WRITES=${EG_STORE_KILL_WRITES:-8} \
  "$build/tests/test_integration" --gtest_filter='ServiceStoreKillTest.*'
