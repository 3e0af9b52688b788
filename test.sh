#!/usr/bin/env bash
# Installs what the tests need, builds the game with its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/need.sh
need_packages "${GAME_PACKAGES[@]}" libgtest-dev libx11-dev xvfb xauth xdotool x11-apps
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATCHLINE_TESTS=ON >/dev/null
cmake --build build-test --parallel
cd build-test
ctest --output-on-failure --parallel 2 --timeout 600
