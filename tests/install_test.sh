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
id=org.catchline.catchline
for f in games/catchline libexec/catchline/catchline share/games/catchline/art/menu.bmp \
         share/games/catchline/art/l15.bmp share/games/catchline/art/glyph.pcx \
         share/icons/hicolor/48x48/apps/$id.png share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man6/catchline.6.gz share/doc/catchline/copyright; do
    [ -e "$prefix/$f" ] || { echo "missing after install: $f"; status=1; }
done
grep -qx "Exec=$prefix/games/catchline" "$prefix/share/applications/$id.desktop" ||
    { echo "desktop entry: wrong Exec"; status=1; }
CATCHLINE_LAUNCHER=$prefix/games/catchline CATCHLINE_ROOT=$root "$e2e" --gtest_filter='Installed.*' || status=1
exit $status
