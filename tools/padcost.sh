#!/usr/bin/env bash
# Prints what the idle main menu costs (CPU of the game and the X server) with no
# pad and with the pad tests' preloaded pad plugged in, three rounds of 10 s each.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/need.sh
need_packages "${GAME_PACKAGES[@]}" libgtest-dev libx11-dev xvfb xauth xdotool
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATCHLINE_TESTS=ON >/dev/null
cmake --build build-test --parallel 2 --target catchline padcost fakepad >/dev/null
CATCHLINE_BIN=${CATCHLINE_BIN:-build-test/catchline} CATCHLINE_ROOT=$PWD \
  CATCHLINE_FAKEPAD_LIB=$PWD/build-test/tests/libfakepad.so build-test/tests/padcost
