#!/usr/bin/env bash
# The live render tests in a real, shown window on an X server of its own (Xvfb): kept frames
# must match fresh draws there as they do on SDL's dummy driver.
#   render-under-xvfb.sh TEST_BINARY
set -euo pipefail
tests=${1:?usage: render-under-xvfb.sh TEST_BINARY}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "render-under-xvfb: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "render-under-xvfb: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
# Taking connections before the tests connect.
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
# X11's client libraries keep allocations LeakSanitizer reports without a frame of ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
EG_RENDER_VIDEO=x11 "$tests" --gtest_filter='LiveRender.*' --gtest_brief=1
