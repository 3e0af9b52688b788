#!/usr/bin/env bash
# Draws the art afresh into a temporary folder and compares it with the committed art.
set -u
drawart=$1
art=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$drawart" "$tmp" || { echo "drawart failed"; exit 1; }
status=0
for f in "$tmp"/*; do
    name=$(basename "$f")
    if ! cmp -s "$f" "$art/$name"; then
        echo "art/$name differs from what tools/drawart draws: run build/drawart art and commit"
        status=1
    fi
done
for f in "$art"/*; do
    [ -e "$tmp/$(basename "$f")" ] || { echo "art/$(basename "$f") is not drawn by tools/drawart"; status=1; }
done
exit $status
