#!/usr/bin/env bash
# Installs what the tests need, builds the game with its tests and runs them all
# through CTest:
#  - build-test: unit tests, art freshness, end-to-end tests in Xvfb, a minute of
#    monkey input, the install test;
#  - build-asan: the unit tests under AddressSanitizer, LeakSanitizer and
#    UndefinedBehaviorSanitizer;
#  - build-fuzz: a few seconds of fuzzing the art checks (clang, libFuzzer);
#  - build-package: the Debian package, built afresh, checked with lintian,
#    hardening-check, the desktop and AppStream validators and man, then
#    installed, started and purged;
#  - build-release: the last commit built twice from clones in two folders, the
#    .debs and the Windows zips compared byte for byte, and built once more with
#    another version, which every shipped file must say;
#  - build-win: the Windows zip (tools/windows.sh), its .exe played under Wine;
#  - build-web: the web zip (tools/web.sh), played in Debian's chromium.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/need.sh
need_packages "${GAME_PACKAGES[@]}" libgtest-dev xvfb xauth xdotool x11-apps x11-utils openbox \
    clang libclang-rt-14-dev \
    dpkg-dev lintian desktop-file-utils appstream man-db file

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATCHLINE_TESTS=ON >/dev/null
cmake --build build-test --parallel "$(nproc)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCATCHLINE_TESTS=ON -DCATCHLINE_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$(nproc)" --target unit_tests
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCATCHLINE_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target artcheck_fuzz

status=0
(cd build-test && ctest --output-on-failure --parallel 2 --timeout 600) || status=1
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -R '^unit$' --timeout 600) || status=1
(cd build-fuzz && ctest --output-on-failure --timeout 120) || status=1
tests/package_test.sh build-test/tests/e2e_tests || status=1
tests/release_test.sh || status=1
tests/windows_test.sh build-test/tests/e2e_tests || status=1
tests/web_test.sh build-test/tests/web_reference || status=1
exit $status
