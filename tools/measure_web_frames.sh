#!/usr/bin/env bash
# Measures the game's frame period in a browser, the web zip as a player gets
# it: built with tools/web.sh, served from 127.0.0.1 and played in Debian's
# chromium, firefox-esr and WebKitGTK's MiniBrowser by
# tools/measure_web_frames.js, through the harness and the drivers of tests/web/:
#   tools/measure_web_frames.sh [--engine chromium|firefox|webkit|all] [GAMES]
# In each engine (all three by default, one after the other) GAMES (default 5)
# games each play HARD, NORMAL and EASY one after the other in a fresh page;
# each game's periods are printed with the load average, then each
# difficulty's median and spread over the games. Other work on the machine
# only makes frames slower: take the figures on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
usage="usage: tools/measure_web_frames.sh [--engine chromium|firefox|webkit|all] [GAMES], GAMES a whole number from 1"
engine=all
if [ "${1:-}" = --engine ]; then
    engine=${2:-}
    shift 2 || { echo "$usage" >&2; exit 2; }
fi
case "$engine" in
    chromium|firefox|webkit|all) ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
games=${1:-5}
case "$games" in
    ''|*[!0-9]*|0) echo "$usage" >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "$usage" >&2; exit 2; }
engines=3
[ "$engine" = all ] || engines=1
. scripts/need.sh
need_packages chromium firefox-esr webkit2gtk-driver xvfb openbox unzip
command -v npm >/dev/null || need_packages npm

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tools/web.sh >"$tmp/web.sh.out" || { cat "$tmp/web.sh.out" >&2; exit 1; }
unzip -q "$(tail -n 1 "$tmp/web.sh.out")" -d "$tmp/site"
(cd tests/web && timeout 300 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
# A game takes about half a minute; a page that stops answering fails its own
# bounded wait, and this bound ends the rest.
CATCHLINE_WEB_DIR="$tmp/site" CATCHLINE_ROOT="$root" timeout $(((120 + 90 * games) * engines)) \
    node tools/measure_web_frames.js --engine "$engine" "$games"
