#!/usr/bin/env bash
# Builds and runs the frame-cost benchmark (optimised build) from the repository root.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/need.sh
need_packages "${GAME_PACKAGES[@]}" libbenchmark-dev
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DCATCHLINE_BENCH=ON >/dev/null
cmake --build build-bench --parallel --target frame_bench >/dev/null
build-bench/bench/frame_bench "$@"
