#!/usr/bin/env bash
# Installs what the tests need, builds the game with its tests and runs them all:
# the normal build (unit, art, end-to-end) and the unit tests once more under
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/need.sh
need_packages "${GAME_PACKAGES[@]}" libgtest-dev libx11-dev xvfb xauth xdotool x11-apps

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATCHLINE_TESTS=ON >/dev/null
cmake --build build-test --parallel
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCATCHLINE_TESTS=ON -DCATCHLINE_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel --target unit_tests

status=0
(cd build-test && ctest --output-on-failure --parallel 2 --timeout 600) || status=1
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -R '^unit$' --timeout 600) || status=1
exit $status
