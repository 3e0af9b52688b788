#!/usr/bin/env bash
# Builds the web zip with tools/web.sh, holds the game's copy of rand against
# emscripten's in node (tests/platform/random_check.cpp), and plays the zip in
# Debian's chromium (tests/web/web_test.js, touch_test.js on emulated touch screens,
# pad_test.js with a scripted gamepad, sound_test.js with a spy on the
# page's Web Audio, settings_test.js with localStorage refused or damaged,
# records_test.js with the Records panel's tables and copies, replays_test.js
# with its replays (watched, saved, loaded and checked against the desktop's), and
# app_test.js as an app to install, offline and updated, embed_test.js in
# other sites' frames (with axe-core's accessibility rules), two files at a time;
# driven by playwright-core as pinned in tests/web/package-lock.json; it never
# downloads a browser of its own), and a smoke run in Debian's firefox-esr
# (firefox_test.js, puppeteer-core; embed_firefox_test.js in frames) and WebKitGTK's MiniBrowser
# (webkit_test.js, selenium-webdriver through WebKitWebDriver in an Xvfb with
# openbox), each pinned there too.
# The arguments are the desktop's reference drawer (build-test/tests/web_reference),
# its replay samples' maker (build-test/tests/replay_samples: replays_test.js
# checks and watches them in the page) and the desktop game (build-test/catchline,
# which checks a replay saved in the page with --check-replay).
# First the page's copy of musl's rand checked against emscripten's own in node
# (tests/platform/random_check.cpp), then the harness's own test (its servers close
# whatever a client does, its waits end), then the browser test; each bounded,
# and ended with this script.
set -uo pipefail
[ $# -eq 3 ] || { echo "usage: tests/web_test.sh WEB_REFERENCE REPLAY_SAMPLES CATCHLINE" >&2; exit 2; }
reference_tool=$(readlink -f "$1")
samples_tool=$(readlink -f "$2")
desktop_game=$(readlink -f "$3")
cd "$(dirname "$0")/.."
root=$PWD
. scripts/need.sh
. tests/children.sh
need_packages chromium firefox-esr webkit2gtk-driver xvfb openbox unzip
command -v npm >/dev/null || need_packages npm

tmp=$(mktemp -d)
trap 'end_running_steps; rm -rf "$tmp"' EXIT
bounded 1500 "tools/web.sh" tools/web.sh >"$tmp/web.sh.out" || { echo "web: tools/web.sh failed"; exit 1; }
zip=$(tail -n 1 "$tmp/web.sh.out")
[ -f "$zip" ] || { echo "web: no zip made"; exit 1; }
unzip -q "$zip" -d "$tmp/site"
# The game's copy of musl's rand against emscripten's own, in node, over long
# runs after several seeds (built beside the game, not in the zip).
bounded 60 "random_check.js in node" node --no-experimental-fetch "$root/build-web/game/random_check.js" ||
    { echo "web: random_check.js: the copy of rand is not emscripten's"; exit 1; }
mkdir "$tmp/reference" "$tmp/samples"
"$reference_tool" "$tmp/reference" || { echo "web: the desktop's reference pictures"; exit 1; }
"$samples_tool" "$tmp/samples" || { echo "web: the desktop's replay samples"; exit 1; }

cd tests/web
# Only the pinned driver; playwright-core itself never fetches a browser.
bounded 300 "npm ci" npm ci --no-audit --no-fund --loglevel=error >/dev/null || { echo "web: npm ci failed"; exit 1; }
bounded 120 "the browser harness's own test" node --test --test-reporter=tap harness_test.js ||
    { echo "web: the browser harness's own test failed"; exit 1; }
# Two files at a time: no check asserts a speed, the pace's order has wide
# margins, and every check that is slow while the game plays holds it still or
# slows it first, so a page that gets half the machine still passes; the
# stage takes about half as long as one file after another. The two other
# engines' smoke runs come first, side by side.
bounded 1500 "the browser test" env CATCHLINE_WEB_DIR="$tmp/site" CATCHLINE_ROOT="$root" \
    CATCHLINE_REFERENCE="$tmp/reference" CATCHLINE_SAMPLES="$tmp/samples" CATCHLINE_DESKTOP="$desktop_game" \
    node --test --test-concurrency=2 --test-reporter=tap \
    firefox_test.js webkit_test.js web_test.js touch_test.js pad_test.js sound_test.js settings_test.js records_test.js replays_test.js \
    app_test.js embed_test.js embed_firefox_test.js
