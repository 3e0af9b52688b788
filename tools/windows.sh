#!/usr/bin/env bash
# Builds catchline for 64-bit Windows on Debian and packs
# build-win/catchline-<version>-win64.zip. Run from anywhere in the repository.
#  1. installs the cross compiler, zip and icoutils with apt-get (Wine is the
#     tests' to install: nothing here runs the game);
#  2. fetches Allegro 4.4.3.1's upstream source by package name (allegro4.4)
#     from the Debian archive that the machine's apt already uses for its
#     release (/etc/os-release), through a throwaway apt configuration that
#     leaves the machine's own alone; apt checks the tarball against the signed
#     index, this script against windows/allegro.sha256. It applies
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
need_packages cmake make g++-mingw-w64-x86-64 zip icoutils

win=$root/build-win
cache=${CATCHLINE_ALLEGRO_CACHE:-$win}
jobs=$(nproc)
toolchain=$root/windows/toolchain-mingw64.cmake
tarball=allegro4.4_4.4.3.1.orig.tar.gz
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

# Prints "<URI> <suite>" of the Debian archive apt uses for this machine's
# release. The first listing names each archive's codename from its Release
# file, the second (for a machine that has not run apt-get update) the suite
# as the sources name it.
debian_archive() {
    local codename format='$(REPO_URI) $(RELEASE) $(CODENAME)'
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    { apt-get indextargets --format "$format" 'Identifier: Packages'
      apt-get indextargets --no-release-info --format "$format" 'Identifier: Packages'; } |
        awk -v c="$codename" '($2 == c || $3 == c) && !found { found = $1 " " $2 } END { print found }'
}

# Fetches Allegro's upstream tarball into $cache/download and checks it.
fetch_allegro() {
    local dl=$cache/download archive line uri hash
    archive=$(debian_archive)
    [ -n "$archive" ] || { echo "windows.sh: apt knows no Debian archive for this release" >&2; exit 1; }
    mkdir -p "$dl/lists/partial" "$dl/cache/archives/partial"
    echo "deb-src $archive main" > "$dl/sources.list"
    local opts=(-qq -o Dir::Etc::SourceList="$dl/sources.list" -o Dir::Etc::SourceParts=/dev/null
                -o Dir::State::Lists="$dl/lists" -o Dir::Cache="$dl/cache" -o Debug::NoLocking=1
                -o APT::Sandbox::User="$(id -un)")
    apt-get "${opts[@]}" update || { echo "windows.sh: apt-get update failed for deb-src $archive" >&2; exit 1; }
    line=$(apt-get "${opts[@]}" source --print-uris allegro4.4 | grep -F "/$tarball'") ||
        { echo "windows.sh: the source package allegro4.4 of $archive has no $tarball" >&2; exit 1; }
    read -r uri _ _ hash <<<"$line"
    uri=${uri//\'/}
    /usr/lib/apt/apt-helper "${opts[@]}" download-file "$uri" "$dl/$tarball" "$hash" ||
        { echo "windows.sh: apt could not fetch $uri" >&2; exit 1; }
    (cd "$dl" && sha256sum -c --quiet "$root/windows/allegro.sha256") ||
        { echo "windows.sh: $uri is not the tarball windows/allegro.sha256 names" >&2; exit 1; }
}

build_allegro() {
    local src=$cache/allegro-src build=$cache/allegro-build
    (cd "$cache/download" 2>/dev/null && sha256sum -c --quiet "$root/windows/allegro.sha256" >/dev/null 2>&1) ||
        fetch_allegro
    rm -rf "$src" "$build" "$allegro"
    mkdir -p "$src"
    tar -xzf "$cache/download/$tarball" -C "$src" --strip-components=1
    for p in "$root"/windows/patches/*.patch; do
        patch -d "$src" -p1 --quiet < "$p"
    done
    cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$allegro" \
        "${allegro_flags[@]}" -Wno-dev >/dev/null
    cmake --build "$build" --parallel "$jobs" >/dev/null 2>&1 ||
        cmake --build "$build"  # once more, in the open, to show why
    cmake --install "$build" >/dev/null
    rm -rf "$src" "$build"
    touch "$allegro/built"
}

if [ ! -f "$allegro/built" ]; then
    echo "windows.sh: building Allegro for Windows into $allegro"
    build_allegro
fi

# The window and file icon, from the icons the art program drew.
icotool -c -o "$win/catchline.ico" desktop/icon-32.png desktop/icon-48.png desktop/icon-256.png
SOURCE_DATE_EPOCH=$(scripts/source_date_epoch.sh)
export SOURCE_DATE_EPOCH
cmake -S . -B "$win/game" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCATCHLINE_WINDOWS_ALLEGRO="$allegro" -DCATCHLINE_WINDOWS_ICON="$win/catchline.ico" >/dev/null
cmake --build "$win/game" --parallel "$jobs" --target catchline >/dev/null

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
