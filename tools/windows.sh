#!/usr/bin/env bash
# Builds catchline for 64-bit Windows on Debian 12 and packs
# build-win/catchline-<version>-win64.zip. Run from anywhere in the repository.
#  1. installs the cross compiler, Wine (for the tests) and zip with apt-get;
#  2. takes Allegro 4.4.3.1's checked source tarball (scripts/allegro_source.sh
#     fetches it once from Debian's source archive into build-src/), applies
#     windows/patches/*.patch and builds a static Allegro into build-win/allegro;
#     a later run reuses it while the patches and the toolchain are unchanged;
#  3. builds catchline.exe (a GUI program, linked statically, the desktop icon
#     as its window and file icon) and packs it with the art, the licence and a
#     README.txt into build-win/catchline-<version>-win64.zip.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/need.sh
. scripts/allegro_source.sh
need_packages cmake make g++-mingw-w64-x86-64 wine wine64 zip icoutils dpkg-dev

win=$root/build-win
mkdir -p "$win"
toolchain=$root/windows/toolchain-mingw64.cmake
stamp=$(cat scripts/allegro.sha256 windows/patches/*.patch "$toolchain" | sha256sum | cut -c1-16)

build_allegro() {
    local src=$win/allegro-src
    rm -rf "$win/allegro" "$win/allegro-build"
    unpack_allegro "$src" "$root/windows/patches"
    cmake -S "$src" -B "$win/allegro-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$win/allegro" -DSHARED=OFF -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF \
        -DWANT_TESTS=OFF -DWANT_DOCS=OFF -DWANT_ALLEGROGL=OFF -DWANT_LOADPNG=OFF -DWANT_LOGG=OFF \
        -DWANT_JPGALLEG=OFF -Wno-dev >/dev/null
    install_allegro "$win/allegro-build"
    echo "$stamp" > "$win/allegro/stamp"
}

if [ "$(cat "$win/allegro/stamp" 2>/dev/null)" != "$stamp" ]; then
    echo "windows.sh: building Allegro for Windows"
    build_allegro
fi

# The window and file icon, from the icons the art program drew.
icotool -c -o "$win/catchline.ico" desktop/icon-32.png desktop/icon-48.png desktop/icon-256.png
cmake -S . -B "$win/game" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCATCHLINE_WINDOWS_ALLEGRO="$win/allegro" -DCATCHLINE_WINDOWS_ICON="$win/catchline.ico" >/dev/null
cmake --build "$win/game" --parallel --target catchline >/dev/null

version=$(sed -n 's/^project(catchline VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage=$win/stage/catchline
rm -rf "$win/stage" "$win/catchline-$version-win64.zip"
mkdir -p "$stage"
cp "$win/game/catchline.exe" "$stage/"
x86_64-w64-mingw32-strip "$stage/catchline.exe"
cp -r art "$stage/"
sed 's/$/\r/' LICENSE > "$stage/LICENSE.txt"
sed "s/@VERSION@/$version/; s/\$/\r/" windows/README.txt > "$stage/README.txt"
(cd "$win/stage" && zip -q -r -X "../catchline-$version-win64.zip" catchline)
echo "$win/catchline-$version-win64.zip"
