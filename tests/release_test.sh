#!/usr/bin/env bash
# Checks the release the way a distribution or a careful player would rebuild it.
#  - Reproducible: the last commit is cloned into two folders and built in each,
#    the second at another depth, under another umask and time zone, its files
#    dated years back, and later; the .debs, the Windows zips and the web zips
#    of the two must be equal byte for byte (cmp). Where they are not and
#    diffoscope is installed, its report shows where.
#  - One version: both builds must say the version of CMakeLists.txt in every
#    shipped file, and the first clone with the version changed on that one
#    line and built again over its build, as a maintainer would after the
#    edit, must say the new one everywhere: the package's name and control data, the
#    man page's header, the changelog's top entry, the AppStream release (each
#    with the last commit's date), catchline --version, the zip's name and its
#    README.txt, the version in catchline.exe's properties, the web zip's
#    name, its page's and its service worker's version.
# Allegro for Windows and for the web is built once, in build-win/ (or
# $CATCHLINE_ALLEGRO_CACHE), and shared by the clones.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/need.sh
need_packages dpkg-dev unzip
work=$root/build-release
arch=$(dpkg --print-architecture)
status=0
fail() { echo "release: $*"; status=1; }

export CATCHLINE_ALLEGRO_CACHE=${CATCHLINE_ALLEGRO_CACHE:-$root/build-win}
rm -rf "$work"
mkdir -p "$work"
tree_is_commit=1
[ -z "$(git status --porcelain --untracked-files=no)" ] || {
    tree_is_commit=0
    echo "release: checking commit $(git rev-parse --short HEAD); uncommitted changes are not part of it"
}

# Builds the .deb, the Windows zip and the web zip in the clone $1.
build_release() {
    (cd "$1" && cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null &&
        cmake --build build --parallel "$(nproc)" >/dev/null && (cd build && cpack -G DEB >/dev/null 2>&1) &&
        tools/windows.sh >/dev/null && tools/web.sh >/dev/null)
}

# Prints the version that the build in the clone $1 was configured with.
built_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/build/CMakeCache.txt"
}

# Fails unless the files $2 and $3 (the artefact $1 of the two builds) are the
# same, byte for byte.
same() {
    [ -f "$2" ] && [ -f "$3" ] || { fail "$1 was not made by both builds"; return; }
    if cmp "$2" "$3"; then
        echo "release: $1 is the same from both clones"
        return
    fi
    fail "$1 differs between two builds of one commit"
    if command -v diffoscope >/dev/null; then
        diffoscope --text "$work/$1.diffoscope.txt" "$2" "$3" >/dev/null 2>&1
        head -n 200 "$work/$1.diffoscope.txt"
        echo "release: diffoscope's whole report: $work/$1.diffoscope.txt"
    else
        echo "release: install diffoscope to see where they differ"
    fi
}

# Checks that every file the clone $1 shipped says the version $2 and the
# date of the last commit.
says_version() {
    local v=$2 deb=$1/build/catchline_$2_$arch.deb zip=$1/build-win/catchline-$2-win64.zip
    local x=$work/unpacked-$2 epoch day changelog
    epoch=$(cd "$1" && scripts/source_date_epoch.sh)
    day=$(date -u -d "@$epoch" +%F)
    [ -f "$deb" ] || { fail "no $deb"; return; }
    [ "$(dpkg-deb -f "$deb" Version)" = "$v" ] || fail "$deb: control says version $(dpkg-deb -f "$deb" Version)"
    dpkg-deb -x "$deb" "$x"
    local header
    header=$(zcat "$x/usr/share/man/man6/catchline.6.gz" | head -n 1)
    [ "$header" = ".TH CATCHLINE 6 \"$day\" \"catchline $v\" \"Games\"" ] || fail "$v: man page header $header"
    changelog=$(zcat "$x/usr/share/doc/catchline/changelog.gz")
    [ "$(dpkg-parsechangelog -l- -S Version <<<"$changelog")" = "$v" ] ||
        fail "$v: changelog's top entry is $(dpkg-parsechangelog -l- -S Version <<<"$changelog")"
    [ "$(dpkg-parsechangelog -l- -S Timestamp <<<"$changelog")" = "$epoch" ] ||
        fail "$v: changelog's top entry is dated $(dpkg-parsechangelog -l- -S Date <<<"$changelog")"
    grep -qF "<release version=\"$v\" date=\"$day\">" "$x/usr/share/metainfo/org.catchline.catchline.metainfo.xml" ||
        fail "$v: AppStream release $(grep -o '<release [^>]*>' "$x/usr/share/metainfo/org.catchline.catchline.metainfo.xml")"
    local says
    says=$(env -u DISPLAY timeout 10 "$x/usr/libexec/catchline/catchline" --version 2>&1)
    [ "$says" = "catchline $v" ] || fail "$v: catchline --version says: $says"
    [ -f "$zip" ] || { fail "no $zip"; return; }
    [ "$(unzip -p "$zip" catchline/README.txt | head -n 1)" = $'catchline '"$v"$' for Windows\r' ] ||
        fail "$v: the zip's README.txt begins: $(unzip -p "$zip" catchline/README.txt | head -n 1)"
    unzip -p "$zip" catchline/catchline.exe > "$x.exe"
    says=$(wrestool -x --raw --type=version "$x.exe" | tr -d '\000' | grep -ao 'ProductVersion[0-9.]*')
    [ "$says" = "ProductVersion$v" ] || fail "$v: catchline.exe's properties say ${says:-no version}"
    local web=$1/build-web/catchline-$v-web.zip
    [ -f "$web" ] || { fail "no $web"; return; }
    says=$(unzip -p "$web" index.html | grep -o '<meta name="version" content="[^"]*">')
    [ "$says" = "<meta name=\"version\" content=\"$v\">" ] || fail "$v: the web page says ${says:-no version}"
    says=$(unzip -p "$web" sw.js | grep -o "^var VERSION = '[^']*';")
    [ "$says" = "var VERSION = '$v';" ] || fail "$v: the service worker says ${says:-no version}"
}

first=$work/one/catchline
second=$work/two/further/down/catchline
git clone -q "$root" "$first" && build_release "$first" || fail "cannot build the release in $first"
(umask 077 && export TZ=XYZ-14 && git clone -q "$root" "$second" &&
    find "$second" -path "$second/.git" -prune -o -exec touch -h -d 2001-02-03 {} + &&
    build_release "$second") || fail "cannot build the release in $second"
version=$(built_version "$first")
[ -n "$version" ] || { echo "release: no version configured in $first"; exit 1; }
same "catchline_${version}_$arch.deb" "$first/build/catchline_${version}_$arch.deb" \
    "$second/build/catchline_${version}_$arch.deb"
same "catchline-$version-win64.zip" "$first/build-win/catchline-$version-win64.zip" \
    "$second/build-win/catchline-$version-win64.zip"
same "catchline-$version-web.zip" "$first/build-web/catchline-$version-web.zip" \
    "$second/build-web/catchline-$version-web.zip"
says_version "$first" "$version"

# The version bump of the README: one line. Another major version cannot be
# the current one. Built over the first build: whatever says the version must
# be made again by the edit alone.
bumped=$((${version%%.*} + 1)).2.3
sed -i "s/^project(catchline VERSION [0-9.]*/project(catchline VERSION $bumped/" "$first/CMakeLists.txt" &&
    build_release "$first" || fail "cannot build the release with version $bumped in $first"
[ "$(built_version "$first")" = "$bumped" ] ||
    fail "the version line in CMakeLists.txt is no longer project(catchline VERSION x.y.z ...)"
says_version "$first" "$bumped"
[ $status -eq 0 ] || exit $status
echo "release: $version rebuilds bit for bit, and every shipped file follows the version"
# The second clone keeps the version of the commit. Where the tree is that
# commit, its package is the one the package test checks after this (test.sh),
# rather than a third build of it.
[ $tree_is_commit -eq 0 ] || ln -sfn "$second/build" "$work/package-build"

