#!/usr/bin/env bash
# Builds the web zip with tools/web.sh and plays it in Debian's chromium
# (tests/web/web_test.js, driven by playwright-core as pinned in
# tests/web/package-lock.json; it never downloads a browser of its own).
# The argument is the desktop's reference drawer (build-test/tests/web_reference).
set -uo pipefail
reference_tool=$(readlink -f "$1")
cd "$(dirname "$0")/.."
root=$PWD
. scripts/need.sh
need_packages chromium unzip
command -v npm >/dev/null || need_packages npm

zip=$(tools/web.sh | tail -n 1) || { echo "web: tools/web.sh failed"; exit 1; }
[ -f "$zip" ] || { echo "web: no zip made"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unzip -q "$zip" -d "$tmp/site"
mkdir "$tmp/reference"
"$reference_tool" "$tmp/reference" || { echo "web: the desktop's reference pictures"; exit 1; }

cd tests/web
# Only the pinned driver; playwright-core itself never fetches a browser.
npm ci --no-audit --no-fund --loglevel=error >/dev/null || { echo "web: npm ci failed"; exit 1; }
CATCHLINE_WEB_DIR=$tmp/site CATCHLINE_ROOT=$root CATCHLINE_REFERENCE=$tmp/reference \
    timeout 900 node --test --test-reporter=tap web_test.js || exit 1
# The pad's tests after the others, not beside them: the frame timing test wants the machine.
CATCHLINE_WEB_DIR=$tmp/site CATCHLINE_ROOT=$root \
    timeout 300 node --test --test-reporter=tap pad_test.js
