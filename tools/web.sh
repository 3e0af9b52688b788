#!/usr/bin/env bash
# Builds catchline for the web on Debian 12 and packs
# build-web/catchline-<version>-web.zip: index.html, catchline.js,
# catchline.wasm, the packed art (catchline.data) and the icon, static files
# any web server or game portal can host. Run from anywhere in the repository.
#   tools/web.sh           builds and packs
#   tools/web.sh --serve   then serves the game on http://127.0.0.1:8000/ (Ctrl+C ends)
#  1. installs Debian's emscripten and zip with apt-get; nothing else is
#     fetched (Debian's emscripten has no ports and never downloads any);
#  2. takes Allegro 4.4.3.1's checked source tarball (scripts/allegro_source.sh,
#     the one the Windows build uses), applies web/allegro/patches/*.patch and
#     builds its portable code with the web platform of web/allegro/ into
#     build-web/allegro; a later run reuses it while none of that changed;
#  3. builds the game with emscripten (web/web.cmake) and packs the zip.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve=0
case "${1:-}" in
    --serve) serve=1 ;;
    "") ;;
    *) echo "usage: tools/web.sh [--serve]" >&2; exit 2 ;;
esac
. scripts/need.sh
. scripts/allegro_source.sh
need_packages cmake make emscripten zip python3
# Debian's emscripten runs its JavaScript tools with Debian's node modules; a
# node installed from elsewhere does not look there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

web=$root/build-web
mkdir -p "$web"
stamp=$( (cat scripts/allegro.sha256; find web/allegro -type f | LC_ALL=C sort | xargs cat; emcc --version) |
         sha256sum | cut -c1-16)

build_allegro() {
    local src=$web/allegro-src
    rm -rf "$web/allegro" "$web/allegro-build"
    unpack_allegro "$src" "$root/web/allegro/patches"
    emcmake cmake -S web/allegro -B "$web/allegro-build" -DCMAKE_BUILD_TYPE=Release \
        -DALLEGRO_SOURCE="$src" -DCMAKE_INSTALL_PREFIX="$web/allegro" >/dev/null
    install_allegro "$web/allegro-build"
    echo "$stamp" > "$web/allegro/stamp"
}

if [ "$(cat "$web/allegro/stamp" 2>/dev/null)" != "$stamp" ]; then
    echo "web.sh: building Allegro for the web (a few minutes, once)"
    build_allegro
fi

emcmake cmake -S . -B "$web/game" -DCMAKE_BUILD_TYPE=Release -DCATCHLINE_WEB_ALLEGRO="$web/allegro" >/dev/null
cmake --build "$web/game" --parallel 2 --target catchline >/dev/null

version=$(sed -n 's/^project(catchline VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage=$web/stage
zip=$web/catchline-$version-web.zip
rm -rf "$stage" "$zip"
mkdir -p "$stage"
cp web/index.html "$web"/game/catchline.{js,wasm,data} "$stage/"
cp desktop/icon-32.png "$stage/icon.png"
(cd "$stage" && zip -q -X "$zip" index.html catchline.js catchline.wasm catchline.data icon.png)
echo "$zip"

if [ $serve -eq 1 ]; then
    echo "web.sh: serving $stage on http://127.0.0.1:8000/ (Ctrl+C ends)"
    exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$stage"
fi
