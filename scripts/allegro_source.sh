# Sourced by the builds that compile Allegro 4.4.3.1 themselves (tools/windows.sh,
# tools/web.sh): its upstream source tarball, fetched by package name
# (allegro4.4) from the Debian archive that the machine's apt already uses for
# its release (/etc/os-release), through a throwaway apt configuration that
# leaves the machine's own alone; apt checks the tarball against the signed
# index, this script against windows/allegro.sha256. Needs $root, the
# repository's top folder.

ALLEGRO_TARBALL=allegro4.4_4.4.3.1.orig.tar.gz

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

# Fetches Allegro's upstream tarball into the folder $1 and checks it.
fetch_allegro() {
    local dl=$1 archive line uri hash
    archive=$(debian_archive)
    [ -n "$archive" ] || { echo "allegro_source: apt knows no Debian archive for this release" >&2; exit 1; }
    mkdir -p "$dl/lists/partial" "$dl/cache/archives/partial"
    echo "deb-src $archive main" > "$dl/sources.list"
    local opts=(-qq -o Dir::Etc::SourceList="$dl/sources.list" -o Dir::Etc::SourceParts=/dev/null
                -o Dir::State::Lists="$dl/lists" -o Dir::Cache="$dl/cache" -o Debug::NoLocking=1
                -o APT::Sandbox::User="$(id -un)")
    apt-get "${opts[@]}" update || { echo "allegro_source: apt-get update failed for deb-src $archive" >&2; exit 1; }
    line=$(apt-get "${opts[@]}" source --print-uris allegro4.4 | grep -F "/$ALLEGRO_TARBALL'") ||
        { echo "allegro_source: the source package allegro4.4 of $archive has no $ALLEGRO_TARBALL" >&2; exit 1; }
    read -r uri _ _ hash <<<"$line"
    uri=${uri//\'/}
    /usr/lib/apt/apt-helper "${opts[@]}" download-file "$uri" "$dl/$ALLEGRO_TARBALL" "$hash" ||
        { echo "allegro_source: apt could not fetch $uri" >&2; exit 1; }
    (cd "$dl" && sha256sum -c --quiet "$root/windows/allegro.sha256") ||
        { echo "allegro_source: $uri is not the tarball windows/allegro.sha256 names" >&2; exit 1; }
}

# Unpacks the checked tarball, kept in the folder $1 (fetched there first when
# it is missing or does not match), into the folder $2, emptied first, and
# applies the patches $3/*.patch in their order.
unpack_allegro() {
    local dl=$1 src=$2 patches=$3
    (cd "$dl" 2>/dev/null && sha256sum -c --quiet "$root/windows/allegro.sha256" >/dev/null 2>&1) ||
        fetch_allegro "$dl"
    rm -rf "$src"
    mkdir -p "$src"
    tar -xzf "$dl/$ALLEGRO_TARBALL" -C "$src" --strip-components=1
    for p in "$patches"/*.patch; do
        patch -d "$src" -p1 --quiet < "$p"
    done
}
