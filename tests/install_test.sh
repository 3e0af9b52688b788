#!/usr/bin/env bash
# Installs the built game into a temporary prefix, checks what landed there, and
# starts the installed game from another folder in Xvfb.
set -eu
build=$1
e2e=$2
root=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
for f in bin/catchline libexec/catchline/catchline share/catchline/art/menu.bmp share/catchline/art/l15.bmp \
         share/catchline/art/glyph.pcx share/catchline/catchline.bmp share/applications/catchline.desktop; do
    [ -e "$prefix/$f" ] || { echo "missing after install: $f"; status=1; }
done
desktop=$prefix/share/applications/catchline.desktop
grep -qx "Exec=$prefix/bin/catchline" "$desktop" || { echo "desktop entry: wrong Exec"; status=1; }
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$icon" ] || { echo "desktop entry: icon $icon not installed"; status=1; }
CATCHLINE_LAUNCHER=$prefix/bin/catchline CATCHLINE_ROOT=$root "$e2e" --gtest_filter='Installed.*' || status=1
exit $status
