#!/usr/bin/env bash
# Draws the art, the desktop icon and the web page's icons afresh into a
# temporary folder and compares them with the committed files.
set -u
drawart=$1
art=$2
desktop=$3
web=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/art" "$tmp/desktop" "$tmp/web"
"$drawart" "$tmp/art" "$tmp/desktop" "$tmp/web" || { echo "drawart failed"; exit 1; }
status=0
compare() {  # drawn folder, committed folder, pattern of committed files
    for f in "$1"/*; do
        if ! cmp -s "$f" "$2/$(basename "$f")"; then
            echo "$2/$(basename "$f") differs from what tools/drawart draws: run build/drawart art desktop web and commit"
            status=1
        fi
    done
    for f in "$2"/$3; do
        [ -e "$1/$(basename "$f")" ] || { echo "$f is not drawn by tools/drawart"; status=1; }
    done
}
compare "$tmp/art" "$art" '*'
compare "$tmp/desktop" "$desktop" '*.png'
compare "$tmp/web" "$web" 'icon-*.png'
exit $status
