#!/usr/bin/env bash
# Installs what the tests need, builds the game with its tests and runs them all
# through CTest:
#  - build-test: unit tests, art freshness, end-to-end tests in Xvfb, a minute of
#    monkey input, the install test;
#  - build-asan: the unit tests under AddressSanitizer, LeakSanitizer and
#    UndefinedBehaviorSanitizer;
#  - build-fuzz: a few seconds of fuzzing the art checks, the records' reader
#    and the replays' reader (clang, libFuzzer);
#  - build-release: the last commit built twice from clones in two folders, the
#    .debs and the Windows zips compared byte for byte, and built once more with
#    another version, which every shipped file must say;
#  - the Debian package, built afresh (the release test's second clone's, or
#    its own in build-package), checked with lintian, hardening-check, the
#    desktop and AppStream validators and man, then installed, started and
#    purged;
#  - build-win: the Windows zip (tools/windows.sh), its .exe played under Wine;
#  - build-web: the web zip (tools/web.sh), played in Debian's chromium,
#    Firefox ESR and WebKitGTK.
# The packages of the last two and their zips are made ahead, beside the first
# stages, at the lowest CPU priority (tests/build_ahead.sh): the tests in Xvfb
# leave most of the machine idle.
#
# Each stage has a time bound and prints how long it took; Ctrl+C (or SIGTERM)
# ends whatever the stages started before test.sh itself ends
# (tests/children.sh, tests/README.md).
#
# ./test.sh STAGE... runs only the stages named, of: desktop (the builds and
# tests above build-package), package, release, windows, web. The build in
# build-test comes first in any case.
set -euo pipefail
cd "$(dirname "$0")"
stages=(desktop package release windows web)
chosen=("$@")
for s in "${chosen[@]}"; do
    [[ " ${stages[*]} " == *" $s "* ]] || { echo "usage: ./test.sh [${stages[*]}]..." >&2; exit 2; }
done
# Whether the stage $1 is to run.
wanted() { [ ${#chosen[@]} -eq 0 ] || [[ " ${chosen[*]} " == *" $1 "* ]]; }
. scripts/need.sh
. tests/children.sh
began=$SECONDS
need_packages "${GAME_PACKAGES[@]}" libgtest-dev xvfb xauth xdotool x11-apps x11-utils openbox \
    clang libclang-rt-14-dev \
    dpkg-dev lintian desktop-file-utils appstream man-db file unzip
need_packages --no-install-recommends devscripts
echo "test.sh: packages for the desktop build and its tests: $((SECONDS - began)) s"

status=0
# stage SECONDS WHAT COMMAND...: a bounded step, timed; a failure marks the run failed.
stage() {
    local t=$SECONDS result=0
    bounded "$@" || result=$?
    echo "test.sh: $2: $((SECONDS - t)) s$([ $result -eq 0 ] || echo ", failed ($result)")"
    [ $result -eq 0 ] || status=1
    return $result
}

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATCHLINE_TESTS=ON >/dev/null
# One Allegro for Windows and one tarball for every build of this run.
export CATCHLINE_ALLEGRO_CACHE=$PWD/build-win
idle=(chrt --idle 0)
"${idle[@]}" true 2>/dev/null || idle=(nice -n 19)
building_ahead=0
if wanted release || wanted windows || wanted web; then
    building_ahead=1
    begin_step 2400 "building ahead" "${idle[@]}" tests/build_ahead.sh >build-test/ahead.log 2>&1
fi
stage 1200 "build in build-test" cmake --build build-test --parallel "$(nproc)"
if wanted desktop; then
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCATCHLINE_TESTS=ON -DCATCHLINE_SANITIZE=ON >/dev/null
    stage 1200 "build in build-asan" cmake --build build-asan --parallel "$(nproc)" --target unit_tests
    CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCATCHLINE_FUZZ=ON >/dev/null
    stage 600 "build in build-fuzz" cmake --build build-fuzz --parallel "$(nproc)" --target artcheck_fuzz records_fuzz replay_fuzz

    stage 1200 "CTest in build-test" ctest --test-dir build-test --output-on-failure --parallel 3 --timeout 600 || true
    stage 900 "sanitized unit tests" env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir build-asan --output-on-failure -R '^unit$' --timeout 600 || true
    stage 300 "fuzz smoke test" ctest --test-dir build-fuzz --output-on-failure --timeout 120 || true
fi
# The package test checks the package the release test built from a clone of
# the tree, where it left one this run (it passed, nothing uncommitted); else
# it builds one.
built=()
if wanted release; then
    rm -f build-release/package-build
    stage 1800 "tests/release_test.sh" tests/release_test.sh || true
    [ ! -e build-release/package-build ] || built=(build-release/package-build)
fi
if wanted package; then stage 1200 "tests/package_test.sh" tests/package_test.sh build-test/tests/e2e_tests "${built[@]}" || true; fi
if wanted windows; then stage 1800 "tests/windows_test.sh" tests/windows_test.sh build-test/tests/e2e_tests \
    build-test/tests/replay_samples build-test/catchline || true; fi
if wanted web; then stage 1800 "tests/web_test.sh" tests/web_test.sh build-test/tests/web_reference \
    build-test/tests/replay_samples build-test/catchline || true; fi
# Whatever failed ahead failed again in its stage, and is counted there.
if [ $building_ahead -eq 1 ]; then
    ahead=0
    end_step "building ahead" || ahead=$?
    sed -n 's/^ahead: /test.sh: ahead: /p' build-test/ahead.log
    [ $ahead -eq 0 ] || echo "test.sh: building ahead failed ($ahead): build-test/ahead.log"
fi
echo "test.sh: all stages: $((SECONDS - began)) s$([ $status -eq 0 ] || echo ", some failed")"
exit $status
