#!/usr/bin/env bash
# The live render tests in a real, shown window on an X server of its own (Xvfb): kept frames
# must match fresh draws there as they do on SDL's dummy driver.
#   render-under-xvfb.sh TEST_BINARY
set -euo pipefail
tests=${1:?usage: render-under-xvfb.sh TEST_BINARY}
. "$(dirname "$0")/xvfb-session.sh"
xvfb_session render-under-xvfb xdotool
EG_RENDER_VIDEO=x11 "$tests" --gtest_filter='LiveRender.*' --gtest_brief=1
