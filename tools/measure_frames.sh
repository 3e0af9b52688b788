#!/usr/bin/env bash
# Times play's frames and what they cost, this tree against an earlier commit,
# side by side in one run (see tools/measure_frames.cpp for what is measured):
#   tools/measure_frames.sh [--against COMMIT] [ROUNDS]
# COMMIT (default HEAD~1) is checked out into build-prev/src with git worktree
# and built there as this tree is built here; ROUNDS (default 3) rounds each
# take every scale of CATCHLINE_SCALES ("1 2 3 4") with both builds, one after
# the other. The load average is printed with every session: other work on
# the machine shows in the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
against=HEAD~1
if [ "${1:-}" = --against ]; then
    against=$2
    shift 2
fi
rounds=${1:-3}
. scripts/need.sh
need_packages "${GAME_PACKAGES[@]}" libgtest-dev libx11-dev xvfb xauth xdotool
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATCHLINE_TESTS=ON >/dev/null
cmake --build build-test --parallel 2 --target catchline measure_frames frame_probe >/dev/null
prev=$PWD/build-prev
commit=$(git rev-parse --verify "$against^{commit}")
if [ "$(git -C "$prev/src" rev-parse HEAD 2>/dev/null || true)" != "$commit" ]; then
    git worktree remove --force "$prev/src" 2>/dev/null || rm -rf "$prev/src"
    git worktree prune
    git worktree add --detach "$prev/src" "$commit" >/dev/null
fi
cmake -S "$prev/src" -B "$prev/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$prev/build" --parallel 2 --target catchline >/dev/null
echo "before: $(git log -1 --format='%h %s' "$commit" | cut -c1-72)"
echo "after:  this tree ($(git log -1 --format=%h HEAD)$(git diff --quiet HEAD || echo ', with changes'))"
CATCHLINE_PROBE=$PWD/build-test/tests/libframe_probe.so build-test/tests/measure_frames "$rounds" \
    "before=$prev/build/catchline=$prev/src" "after=$PWD/build-test/catchline=$PWD"
