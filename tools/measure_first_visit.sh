#!/usr/bin/env bash
# Measures how long the web page takes to show its first menu on a phone: the
# web zip built with tools/web.sh (or the ZIP named), served from 127.0.0.1
# once as it is and once gzipped, opened in Debian's chromium as a phone (the
# CPU slowed 4 times, 1.6 Mbit/s down, 150 ms round trips, a 390x844 touch
# screen) by tools/measure_first_visit.js, through the playwright-core of
# tests/web/:
#   tools/measure_first_visit.sh [RUNS [ZIP]]
# RUNS (default 5) runs each start with an empty profile: the first visit,
# then a new page of the same profile (its cache and any service worker
# kept; the files dated a day back). Each run's times and bytes sent are
# printed with the load average, then the medians. Other work on the machine only makes pages slower: take
# the figures on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-5}
case "$runs" in
    ''|*[!0-9]*|0) echo "usage: tools/measure_first_visit.sh [RUNS [ZIP]], RUNS a whole number from 1" >&2; exit 2 ;;
esac
zip=${2:+$(readlink -f "$2")}
. scripts/need.sh
need_packages chromium unzip
command -v npm >/dev/null || need_packages npm

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [ -z "$zip" ]; then
    tools/web.sh >"$tmp/web.sh.out" || { cat "$tmp/web.sh.out" >&2; exit 1; }
    zip=$(tail -n 1 "$tmp/web.sh.out")
fi
unzip -q "$zip" -d "$tmp/site"
# As put online a day ago: a browser takes a file that old, sent with no
# Cache-Control, as fresh for a tenth of its age (2.4 h), so a later visit
# asks the server nothing unless the page makes it; a zip made minutes before
# would be asked for again in some runs and not in others.
touch -d "@$(( $(date +%s) - 86400 ))" "$tmp/site"/*
echo "$(basename "$zip"): $(stat -c %s "$zip") bytes"
(cd tests/web && timeout 300 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
# A run takes well under half a minute; a page that never shows the menu fails
# its own bounded wait, and this bound ends the rest.
CATCHLINE_WEB_DIR="$tmp/site" CATCHLINE_ROOT="$root" timeout $((120 + 2 * 150 * runs)) \
    node tools/measure_first_visit.js "$runs"
