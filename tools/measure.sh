#!/usr/bin/env bash
# Prints what each screen of the real game costs the machine (CPU of the game and
# of the X server), the median frame period of play at each difficulty, and the
# time F11 takes to show the full-screen picture, at every scale from 1x to 4x
# (or at the scales given, e.g. tools/measure.sh 1 4). The game runs in its own
# 3840x2160 Xvfb, under openbox for full screen; nothing else should load the
# machine meanwhile: the load average is printed with the figures.
# CATCHLINE_BIN=/path/to/catchline measures another build (run from this folder,
# which holds the art).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/need.sh
need_packages "${GAME_PACKAGES[@]}" libgtest-dev libx11-dev xvfb xauth xdotool x11-apps openbox
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATCHLINE_TESTS=ON >/dev/null
cmake --build build-test --parallel 2 --target catchline measure >/dev/null
CATCHLINE_BIN=${CATCHLINE_BIN:-build-test/catchline} CATCHLINE_ROOT=$PWD build-test/tests/measure "$@"
