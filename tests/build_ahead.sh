#!/usr/bin/env bash
# Run by test.sh beside its first stages, at the lowest CPU priority (it gets
# only what the tests in Xvfb leave idle, so their timing is theirs): installs
# what the Windows and web stages need, then builds the Windows zip and the
# web zip, so that the release test and those stages find Allegro and the
# game built. They run tools/windows.sh and tools/web.sh again all the same,
# which reuse what is built (or wait for a build still going), so a step that
# fails here fails again in its own stage, where test.sh reports it.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/need.sh
status=0
t=$SECONDS
npm=()
command -v npm >/dev/null || npm=(npm)
# Every package of the two stages in one apt run (tools/windows.sh, tools/web.sh
# and the stages' scripts each still ask for their own).
need_packages cmake make g++-mingw-w64-x86-64 zip icoutils unzip wine wine64 libxml2-utils \
    emscripten python3 chromium firefox-esr webkit2gtk-driver xvfb openbox "${npm[@]}" || status=1
echo "ahead: packages: $((SECONDS - t)) s"
t=$SECONDS
tools/windows.sh || status=1
echo "ahead: tools/windows.sh: $((SECONDS - t)) s"
t=$SECONDS
tools/web.sh || status=1
echo "ahead: tools/web.sh: $((SECONDS - t)) s"
exit $status
