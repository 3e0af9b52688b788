#!/usr/bin/env bash
# Runs the end-to-end tests in Xvfb (CTest's e2e, e2e_ends and monkey), the
# Windows test under Wine and the browser tests ROUNDS times in a row, with
# two busy loops at normal priority beside them (stress-ng --cpu 2): a test
# that races the game's pace, or asserts a speed, fails here sooner or later.
#   tools/under_load.sh [ROUNDS]          (default 10)
#   CATCHLINE_LOAD_STAGES="xvfb web" tools/under_load.sh 3   (a subset)
# Prints one line a round per stage with its result, its time and the load
# average, and the full output of every failed stage into build-load/.
# Exits 1 when any round of any stage failed.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rounds=${1:-10}
stages=${CATCHLINE_LOAD_STAGES:-xvfb windows web}
. scripts/need.sh
. tests/children.sh
need_packages stress-ng
out=$root/build-load
mkdir -p "$out"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATCHLINE_TESTS=ON >/dev/null
bounded 1200 "build in build-test" cmake --build build-test --parallel "$(nproc)" >/dev/null || exit 1

trap 'end_running_steps' EXIT
begin_step $((rounds * 5400 + 600)) "two busy loops" stress-ng --cpu 2 --quiet
failed=0
# run_stage NAME ROUND COMMAND...: one bounded stage, its line, its log when it failed.
run_stage() {
    local name=$1 round=$2 t=$SECONDS result=0
    shift 2
    bounded 1800 "$name" "$@" >"$out/$name-$round.log" 2>&1 || result=$?
    local load
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    if [ $result -eq 0 ]; then
        echo "round $round: $name passed in $((SECONDS - t)) s (load $load)"
        rm -f "$out/$name-$round.log"
    else
        echo "round $round: $name FAILED ($result) in $((SECONDS - t)) s (load $load): $out/$name-$round.log"
        failed=1
    fi
}
for ((round = 1; round <= rounds; round++)); do
    for s in $stages; do
        case $s in
            xvfb) run_stage xvfb "$round" ctest --test-dir build-test --output-on-failure --parallel 3 \
                      -R '^(e2e|e2e_ends|monkey)$' --timeout 600 ;;
            windows) run_stage windows "$round" tests/windows_test.sh build-test/tests/e2e_tests ;;
            web) run_stage web "$round" tests/web_test.sh build-test/tests/web_reference build-test/tests/replay_samples build-test/catchline ;;
            *) echo "under_load.sh: no stage '$s' (xvfb, windows, web)" >&2; exit 2 ;;
        esac
    done
done
# The EXIT trap ends the busy loops.
exit $failed
