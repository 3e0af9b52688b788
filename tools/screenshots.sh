#!/usr/bin/env bash
# Takes the README's screenshots from the real window (through the end-to-end
# tests) into docs/. Needs a build with tests (./test.sh) and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
CATCHLINE_SHOTS=$tmp CATCHLINE_BIN=build-test/catchline CATCHLINE_ROOT=$PWD \
    build-test/tests/e2e_tests --gtest_filter='Menus.QuitIsChosenOnRelease:Menus.PlayLeads*:Menus.HelpShows*:Games.Hitting*:Games.LevelCode*:Pauses.PFreezes*:Records.RAtTheMainMenu*:Replays.WAtTheStartWait*'
mkdir -p docs
for f in "$tmp"/*.bmp; do
    convert "$f" "docs/$(basename "${f%.bmp}").png"
done
ls docs
