#!/usr/bin/env bash
# Fails when a C++ file of the source folders differs from what clang-format (the repo's
# .clang-format) makes of it; `clang-format -i FILE` mends it. The files are found by folder,
# not asked of git, so an unpacked source release checks itself too.
set -euo pipefail
cd "$(dirname "$0")/.."

find src tests tools bench fuzz third_party -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 clang-format --dry-run --Werror
