#!/usr/bin/env bash
# Builds catchline for 64-bit Windows on Debian and packs
# build-win/catchline-<version>-win64.zip. Run from anywhere in the repository.
#  1. installs the cross compiler, zip and icoutils with apt-get (Wine is the
#     tests' to install: nothing here runs the game);
#  2. fetches Allegro 4.4.3.1's upstream source with scripts/allegro_source.sh
#     (by package name, from the Debian archive the machine's apt uses; checked
#     by apt and against windows/allegro.sha256; the web build uses the same). It applies
#     windows/patches/*.patch and builds a static Allegro into a folder named
#     by a key over everything that goes into it: the source's checksum, the
#     patches, the toolchain file, the configure flags and the cross compiler's
#     version. A later run with the same key reuses it. The folder lies in
#     build-win/, or in $CATCHLINE_ALLEGRO_CACHE when set (other clones share it);
#  3. builds catchline.exe (a GUI program, linked statically, the desktop icon
#     as its window and file icon, no link time in its header) and packs it
#     with the art, the licence and a README.txt into
#     build-win/catchline-<version>-win64.zip: names in order, modes fixed,
#     every file dated at the release (scripts/source_date_epoch.sh) in UTC,
#     no owners, so one commit gives one zip, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/need.sh
. scripts/allegro_source.sh
need_packages cmake make g++-mingw-w64-x86-64 zip icoutils

win=$root/build-win
cache=${CATCHLINE_ALLEGRO_CACHE:-$win}
jobs=$(nproc)
toolchain=$root/windows/toolchain-mingw64.cmake
allegro_flags=(-DCMAKE_BUILD_TYPE=Release -DSHARED=OFF -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF -DWANT_TESTS=OFF
               -DWANT_DOCS=OFF -DWANT_ALLEGROGL=OFF -DWANT_LOADPNG=OFF -DWANT_LOGG=OFF -DWANT_JPGALLEG=OFF)
# The cross compiler's version is its Debian packages': the compilers, the
# assembler and linker, the C runtime and headers that go into Allegro.
compiler=$(dpkg-query -W -f='${Package} ${Version}\n' gcc-mingw-w64-x86-64-win32 g++-mingw-w64-x86-64-win32 \
               binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev)
key=$({ cat windows/allegro.sha256 windows/patches/*.patch "$toolchain"
        printf '%s\n' "${allegro_flags[@]}" "$compiler"; } | sha256sum | cut -c1-16)
allegro=$cache/allegro-$key
mkdir -p "$win" "$cache"
# Runs that overlap (test.sh builds ahead while a stage asks again, the
# release test's clones share one cache) take turns: one build at a time in a
# folder, and in a cache.
exec 9>"$win/.lock"
flock -w 1500 9 || { echo "windows.sh: $win stayed busy with another build for 25 min" >&2; exit 1; }

build_allegro() {
    local src=$cache/allegro-src build=$cache/allegro-build
    rm -rf "$build" "$allegro"
    unpack_allegro "$cache/download" "$src" "$root/windows/patches"
    cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$allegro" \
        "${allegro_flags[@]}" -Wno-dev >/dev/null
    cmake --build "$build" --parallel "$jobs" >/dev/null 2>&1 ||
        cmake --build "$build"  # once more, in the open, to show why
    cmake --install "$build" >/dev/null
    rm -rf "$src" "$build"
    touch "$allegro/built"
}

exec 8>"$cache/allegro.lock"
flock -w 1500 8 || { echo "windows.sh: $cache stayed busy with another build for 25 min" >&2; exit 1; }
if [ ! -f "$allegro/built" ]; then
    echo "windows.sh: building Allegro for Windows into $allegro"
    build_allegro
fi
exec 8>&-

# The window and file icon, from the icons the art program drew.
icotool -c -o "$win/catchline.ico" desktop/icon-32.png desktop/icon-48.png desktop/icon-256.png
SOURCE_DATE_EPOCH=$(scripts/source_date_epoch.sh)
export SOURCE_DATE_EPOCH
cmake -S . -B "$win/game" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCATCHLINE_WINDOWS_ALLEGRO="$allegro" -DCATCHLINE_WINDOWS_ICON="$win/catchline.ico" >/dev/null
# The copy of rand the game follows is checked against the real one by
# tests/windows_test.sh under Wine (random_check.exe, not packed).
cmake --build "$win/game" --parallel "$jobs" --target catchline random_check >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win/game/CMakeCache.txt")
zip=$win/catchline-$version-win64.zip
stage=$win/stage/catchline
rm -rf "$win/stage" "$zip"
mkdir -p "$stage"
cp "$win/game/catchline.exe" "$stage/"
x86_64-w64-mingw32-strip "$stage/catchline.exe"
cp -r art "$stage/"
sed 's/$/\r/' LICENSE > "$stage/LICENSE.txt"
sed "s/@VERSION@/$version/; s/\$/\r/" windows/README.txt > "$stage/README.txt"
chmod -R u=rwX,go=rX "$win/stage"
find "$win/stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$win/stage" && find catchline | LC_ALL=C sort | TZ=UTC0 zip -q -X -@ "$zip")
echo "$zip"
