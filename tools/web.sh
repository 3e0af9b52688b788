#!/usr/bin/env bash
# Builds catchline for the web on Debian 12 and packs
# build-web/catchline-<version>-web.zip: index.html, records.js (its Records
# panel), catchline.js,
# catchline.wasm, the packed art (catchline.data), the icon, and for a home
# screen the web app manifest, its icons and the service worker (sw.js) that
# keeps the files for play without a network, and catchline.pack.js for a page
# in a frame sandboxed to scripts only: static files any web server or game
# portal can host. The zip is the same bytes from the same commit (its files
# dated by scripts/source_date_epoch.sh, in one order). Run from anywhere in
# the repository.
#   tools/web.sh           builds and packs
#   tools/web.sh --serve   then serves the game on http://127.0.0.1:8000/ (Ctrl+C ends)
#  1. installs Debian's emscripten and zip with apt-get; nothing else is
#     fetched (Debian's emscripten has no ports and never downloads any);
#  2. fetches Allegro 4.4.3.1's checked source tarball as the Windows build does
#     (scripts/allegro_source.sh), applies web/allegro/patches/*.patch and
#     builds its portable code with the web platform of web/allegro/ into
#     build-web/ (or $CATCHLINE_ALLEGRO_CACHE, which other clones share, as
#     tools/windows.sh does); a later run reuses it while none of that changed;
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
# The tarball and the built Allegro: where the Windows build keeps its own when
# CATCHLINE_ALLEGRO_CACHE names a folder both share (the release test's clones
# share it too), else in build-web/. Each build of it is named after what it
# is built from, so builds of other trees never mix.
cache=${CATCHLINE_ALLEGRO_CACHE:-$web}
mkdir -p "$cache"
download=$cache/download
stamp=$( (cat windows/allegro.sha256; find web/allegro -type f | LC_ALL=C sort | xargs cat; emcc --version) |
         sha256sum | cut -c1-16)
allegro=$cache/web-allegro-$stamp

build_allegro() {
    local src=$cache/web-allegro-src build=$cache/web-allegro-build
    rm -rf "$allegro" "$build"
    unpack_allegro "$download" "$src" "$root/web/allegro/patches"
    emcmake cmake -S web/allegro -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DALLEGRO_SOURCE="$src" -DCMAKE_INSTALL_PREFIX="$allegro" >/dev/null
    cmake --build "$build" --parallel 2 >/dev/null 2>&1 ||
        cmake --build "$build"  # once more, in the open, to show why
    cmake --install "$build" >/dev/null
    touch "$allegro/built"
}

# Clones that share the cache take turns at building it.
exec 8>"$cache/web-allegro.lock"
flock -w 1500 8 || { echo "web.sh: $cache stayed busy with another build for 25 min" >&2; exit 1; }
if [ ! -f "$allegro/built" ]; then
    echo "web.sh: building Allegro for the web into $allegro (a few minutes, once)"
    build_allegro
fi
exec 8>&-

emcmake cmake -S . -B "$web/game" -DCMAKE_BUILD_TYPE=Release -DCATCHLINE_WEB_ALLEGRO="$allegro" >/dev/null
# The copy of rand the game follows is checked against emscripten's by
# tests/web_test.sh in node (random_check.js, not packed).
cmake --build "$web/game" --parallel 2 --target catchline random_check >/dev/null

version=$(sed -n "s/^CMAKE_PROJECT_VERSION:STATIC=//p" "$web/game/CMakeCache.txt")
stage=$web/stage
zip=$web/catchline-$version-web.zip
rm -rf "$stage" "$zip"
mkdir -p "$stage"
# The page's files: every file of the stage is one, and the service worker
# keeps exactly these for play without a network.
cp web/index.html web/records.js web/manifest.webmanifest web/icon-{180,192,512}.png web/icon-maskable-512.png "$stage/"
# Emscripten's packer names the art's package with a random UUID (a key for a
# cache the page does not use): the art's own digest in its place keeps the
# script the same from one build of a commit to the next.
uuid=$(sha256sum "$web/game/catchline.data" | sed -E 's/^(.{8})(.{4})(.{4})(.{4})(.{12}).*/\1-\2-\3-\4-\5/')
sed -E "s/\"package_uuid\":\"[0-9a-f-]{36}\"/\"package_uuid\":\"$uuid\"/" "$web/game/catchline.js" > "$stage/catchline.js"
grep -q "\"package_uuid\":\"$uuid\"" "$stage/catchline.js" ||
    { echo "web.sh: no package UUID in catchline.js to set" >&2; exit 1; }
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
# A page without an origin of its own (a frame sandboxed to scripts only) may
# fetch none of its site's files, but may run its scripts: this one hands it
# the gzipped code and art in base64. Only such a page asks for it, and the
# worker, which such a page cannot have, does not keep it.
python3 - "$stage" > "$stage/catchline.pack.js" <<'PACK'
import base64, json, sys
files = {name: base64.b64encode(open(sys.argv[1] + '/' + name, 'rb').read()).decode()
         for name in ('catchline.wasm', 'catchline.data')}
print('// catchline\'s code and art, gzipped, for a page without an origin (index.html).')
print('catchlinePack(' + json.dumps(files, sort_keys=True) + ');')
PACK
# The same bytes from the same commit: every file dated by the commit, in the
# order of their names, with the same modes whatever the umask, without the
# owner's ids (-X), in UTC.
epoch=$(scripts/source_date_epoch.sh)
zipped=$(cd "$stage" && ls | LC_ALL=C sort)
(cd "$stage" && chmod 644 $zipped && touch -h -d "@$epoch" $zipped && TZ=UTC zip -q -X "$zip" $zipped)
echo "$zip"

if [ $serve -eq 1 ]; then
    echo "web.sh: serving $stage on http://127.0.0.1:8000/ (Ctrl+C ends)"
    exec 9>&-
    exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$stage"
fi
