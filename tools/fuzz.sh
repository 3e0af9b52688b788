#!/usr/bin/env bash
# Fuzzes the art checks, then the records' reader, then the replays' reader,
# each for the given number of seconds (default 300), starting from a few small
# valid pictures, records texts and replays. Findings are written to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/need.sh
need_packages "${GAME_PACKAGES[@]}" clang libclang-rt-14-dev
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCATCHLINE_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel --target artcheck_fuzz records_fuzz replay_fuzz fuzz_seeds >/dev/null
mkdir -p build-fuzz/corpus build-fuzz/records-corpus build-fuzz/replay-corpus build-fuzz/findings
build-fuzz/fuzz/fuzz_seeds build-fuzz/corpus
build-fuzz/fuzz/artcheck_fuzz -max_total_time="${1:-300}" -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/findings/ build-fuzz/corpus
build-fuzz/fuzz/records_fuzz -max_total_time="${1:-300}" -rss_limit_mb=2048 -dict=fuzz/records.dict \
    -artifact_prefix=build-fuzz/findings/ build-fuzz/records-corpus fuzz/records_seeds
build-fuzz/fuzz/replay_fuzz -max_total_time="${1:-300}" -rss_limit_mb=2048 -dict=fuzz/replay.dict \
    -artifact_prefix=build-fuzz/findings/ build-fuzz/replay-corpus fuzz/replay_seeds
