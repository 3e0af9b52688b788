#!/usr/bin/env bash
# Builds catchline for the web on Debian 12 and packs
# build-web/catchline-<version>-web.zip: index.html, records.js (its Records
# panel), catchline.js, catchline.wasm, the packed art (catchline.data), the
# icon, and for a home screen the web app manifest, its icons and the service
# worker (sw.js) that keeps the files for play without a network: static
# files any web server or game portal can host. Run from anywhere in the repository.
#   tools/web.sh           builds and packs
#   tools/web.sh --serve   then serves the game on http://127.0.0.1:8000/ (Ctrl+C ends)
#  1. installs Debian's emscripten and zip with apt-get; nothing else is
#     fetched (Debian's emscripten has no ports and never downloads any);
#  2. fetches Allegro 4.4.3.1's checked source tarball as the Windows build does
#     (scripts/allegro_source.sh), applies web/allegro/patches/*.patch and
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
# Runs that overlap (test.sh builds ahead while a stage asks again) take turns.
exec 9>"$web/.lock"
flock -w 1500 9 || { echo "web.sh: $web stayed busy with another build for 25 min" >&2; exit 1; }
# The tarball: where the Windows build keeps it when CATCHLINE_ALLEGRO_CACHE
# names a folder both share, else in build-web/.
download=${CATCHLINE_ALLEGRO_CACHE:-$web}/download
stamp=$( (cat windows/allegro.sha256; find web/allegro -type f | LC_ALL=C sort | xargs cat; emcc --version) |
         sha256sum | cut -c1-16)

build_allegro() {
    rm -rf "$web/allegro" "$web/allegro-build"
    unpack_allegro "$download" "$web/allegro-src" "$root/web/allegro/patches"
    emcmake cmake -S web/allegro -B "$web/allegro-build" -DCMAKE_BUILD_TYPE=Release \
        -DALLEGRO_SOURCE="$web/allegro-src" -DCMAKE_INSTALL_PREFIX="$web/allegro" >/dev/null
    cmake --build "$web/allegro-build" --parallel 2 >/dev/null 2>&1 ||
        cmake --build "$web/allegro-build"  # once more, in the open, to show why
    cmake --install "$web/allegro-build" >/dev/null
    echo "$stamp" > "$web/allegro/stamp"
}

if [ "$(cat "$web/allegro/stamp" 2>/dev/null)" != "$stamp" ]; then
    echo "web.sh: building Allegro for the web (a few minutes, once)"
    build_allegro
fi

emcmake cmake -S . -B "$web/game" -DCMAKE_BUILD_TYPE=Release -DCATCHLINE_WEB_ALLEGRO="$web/allegro" >/dev/null
cmake --build "$web/game" --parallel 2 --target catchline >/dev/null

version=$(sed -n "s/^CMAKE_PROJECT_VERSION:STATIC=//p" "$web/game/CMakeCache.txt")
stage=$web/stage
zip=$web/catchline-$version-web.zip
rm -rf "$stage" "$zip"
mkdir -p "$stage"
# The page's files: every file of the stage is one, and the service worker
# keeps exactly these for play without a network.
cp web/index.html web/records.js web/manifest.webmanifest web/icon-{180,192,512}.png web/icon-maskable-512.png \
   "$web"/game/catchline.js "$stage/"
# The code and the art gzipped, the same bytes every build (no name, no time):
# the page unpacks them itself, so a server that sends files as they are
# sends these small too.
for f in catchline.wasm catchline.data; do
    gzip -9 -n -c "$web/game/$f" > "$stage/$f"
done
cp desktop/icon-32.png "$stage/icon.png"
sed -i "s/@VERSION@/$version/g" "$stage/index.html"
files=$(cd "$stage" && ls | LC_ALL=C sort)
# The worker's cache is named after the version and a digest of the files, so
# that a rebuild of one version with other files is a new cache as well; the
# worker installs only files that give the same digest.
digest=$(cd "$stage" && cat $files | sha256sum | cut -c1-16)
list=$(printf '%s\n' $files | sed 's/.*/"&"/' | paste -sd, | sed 's/,/, /g')
sed -e "s/@VERSION@/$version/g" -e "s/@DIGEST@/$digest/g" -e "s/@FILES@/[$list]/" web/sw.js > "$stage/sw.js"
(cd "$stage" && zip -q -X "$zip" $files sw.js)
echo "$zip"

if [ $serve -eq 1 ]; then
    echo "web.sh: serving $stage on http://127.0.0.1:8000/ (Ctrl+C ends)"
    exec 9>&-
    exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$stage"
fi
