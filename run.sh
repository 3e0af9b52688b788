#!/usr/bin/env bash
# Builds catchline if needed and starts it from the repository root, where art/ lives.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/need.sh
need_packages "${GAME_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel >/dev/null
exec ./build/catchline "$@"
