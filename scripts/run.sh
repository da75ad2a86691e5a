#!/usr/bin/env bash
# Installs what is needed, builds, and starts the game. Without a display the game itself says
# so and plays its headless demo (the bot on level 1). Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target eagleguard

exec ./build/eagleguard "$@"
