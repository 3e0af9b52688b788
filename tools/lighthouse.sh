#!/usr/bin/env bash
# Scores the web zip with Lighthouse on its mobile profile (the default: an
# emulated phone, simulated slow 4G and a slowed CPU) in Debian's chromium, as
# a portal's or a search engine's look at the page would, and prints the four
# scores: performance, accessibility, best practices and SEO (0 to 100).
#   tools/lighthouse.sh [ZIP]   ZIP: build-web/catchline-<version>-web.zip by default
# The zip is unpacked and served as it is from 127.0.0.1 by Python's static
# server. Lighthouse is the version pinned in tools/lighthouse/package-lock.json,
# installed there with npm ci; it drives the chromium of CHROME_PATH
# (/usr/bin/chromium) and downloads no browser. The whole report is kept in
# build-web/lighthouse.json.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/need.sh
need_packages chromium python3 unzip
command -v npm >/dev/null || need_packages npm
zip=${1:-$(ls -t build-web/catchline-*-web.zip 2>/dev/null | head -n 1)}
[ -f "$zip" ] || { echo "lighthouse.sh: no web zip (tools/web.sh makes one)" >&2; exit 1; }
zip=$(readlink -f "$zip")
(cd tools/lighthouse && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

tmp=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$tmp"' EXIT
unzip -q "$zip" -d "$tmp/site"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$tmp/site" >"$tmp/server.log" 2>&1 &
server=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$tmp/server.log" | head -n 1)
    [ -z "$port" ] || break
    sleep 0.1
done
[ -n "$port" ] || { echo "lighthouse.sh: the server did not start: $(cat "$tmp/server.log")" >&2; exit 1; }

mkdir -p build-web
report=$root/build-web/lighthouse.json
CHROME_PATH=${CHROME_PATH:-/usr/bin/chromium} timeout 300 tools/lighthouse/node_modules/.bin/lighthouse \
    "http://127.0.0.1:$port/" --quiet --output=json --output-path="$report" \
    --only-categories=performance,accessibility,best-practices,seo \
    --chrome-flags="--headless=new --no-sandbox --disable-gpu --disable-background-networking"
node -e '
const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
for (const id of ["performance", "accessibility", "best-practices", "seo"])
  console.log(`${r.categories[id].title}: ${Math.round(100 * r.categories[id].score)}`);
for (const id of ["performance", "accessibility", "best-practices", "seo"])
  for (const ref of r.categories[id].auditRefs) {
    const a = r.audits[ref.id];
    if (ref.weight > 0 && a.score !== null && a.score < 1)
      console.log(`  ${id}: ${a.id} ${a.score} ${a.displayValue || ""}`);
  }
' "$report"
