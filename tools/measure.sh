#!/usr/bin/env bash
# Prints what each screen of the real game costs the machine (CPU of the game and
# of the X server) and the median frame period of play at each difficulty.
# The game runs in its own Xvfb; nothing else should load the machine meanwhile.
# CATCHLINE_BIN=/path/to/catchline measures another build (run from this folder,
# which holds the art).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/need.sh
need_packages "${GAME_PACKAGES[@]}" libgtest-dev libx11-dev xvfb xauth xdotool x11-apps
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATCHLINE_TESTS=ON >/dev/null
cmake --build build-test --parallel --target catchline measure >/dev/null
CATCHLINE_BIN=${CATCHLINE_BIN:-build-test/catchline} CATCHLINE_ROOT=$PWD build-test/tests/measure
