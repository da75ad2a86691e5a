#!/usr/bin/env bash
# Fails on an include that steps around the library layers: a path with "..", which the
# compiler resolves next to the including file whatever the library may see, and an SDL header
# outside src/platform/sdl and src/app.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
code=(--include='*.h' --include='*.cpp')
if grep -rnE '^\s*#\s*include\s*["<][^">]*\.\./' "${code[@]}" src tests tools bench fuzz; then
  echo 'check-includes: name headers from their folder under src/ ("engine/Log.h"), never with ..' >&2
  status=1
fi
if grep -rnE '^\s*#\s*include\s*["<]SDL' "${code[@]}" src | grep -vE '^src/(platform/sdl|app)/'; then
  echo 'check-includes: only src/platform/sdl and src/app include SDL' >&2
  status=1
fi
exit $status
