#!/usr/bin/env bash
# Installs what is needed, builds, and starts the game. Without a display the game runs
# headless for a few seconds and says so. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target eagleguard

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running Eagle Guard headless for 5 seconds."
  exec ./build/eagleguard --headless --seconds 5 "$@"
fi
exec ./build/eagleguard "$@"
