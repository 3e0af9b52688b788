# Sourced by the builds that compile Allegro 4.4.3.1 themselves (tools/windows.sh,
# tools/web.sh): one checked copy of its upstream source tarball, shared by both.
# Needs $root, the repository's top folder.

ALLEGRO_TARBALL=allegro4.4_4.4.3.1.orig.tar.gz

# Fetches the tarball into $1 from Debian's source archive, by package name,
# through a throwaway apt configuration (the machine's own is left alone).
fetch_allegro_source() {
    local dl=$1 uri
    mkdir -p "$dl/lists/partial" "$dl/cache/archives/partial"
    # The machine's own Debian mirror, read from its apt configuration.
    uri=$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null |
          tr ' ' '\n' | grep -v security | head -n 1)
    [ -n "$uri" ] || uri=$(sed -n 's/^deb[[:space:]]\{1,\}\(\[[^]]*\][[:space:]]*\)\{0,1\}\([^[:space:]]*\).*/\2/p' \
                           /etc/apt/sources.list 2>/dev/null | grep -v security | head -n 1)
    [ -n "$uri" ] || { echo "allegro_source: no Debian mirror in the apt configuration" >&2; exit 1; }
    echo "deb-src $uri bookworm main" > "$dl/sources.list"
    local opts=(-o Dir::Etc::SourceList="$dl/sources.list" -o Dir::Etc::SourceParts=/dev/null
                -o Dir::State::Lists="$dl/lists" -o Dir::Cache="$dl/cache" -o Debug::NoLocking=1)
    apt-get "${opts[@]}" update -q >/dev/null
    # Only the upstream tarball is needed; apt checks it against the signed index.
    (cd "$dl" && apt-get "${opts[@]}" source --download-only -q allegro4.4 >/dev/null 2>&1) || true
}

# Prints the path of the checked tarball, fetching it first when it is missing
# or does not match scripts/allegro.sha256; ends the script when it cannot.
allegro_source() {
    local dl=$root/build-src/allegro
    (cd "$dl" 2>/dev/null && sha256sum -c "$root/scripts/allegro.sha256" >/dev/null 2>&1) ||
        fetch_allegro_source "$dl"
    (cd "$dl" && sha256sum -c "$root/scripts/allegro.sha256" >/dev/null 2>&1) ||
        { echo "allegro_source: Allegro's source is missing or does not match scripts/allegro.sha256" >&2; exit 1; }
    echo "$dl/$ALLEGRO_TARBALL"
}

# Unpacks the checked tarball into $1, emptied first, and applies the
# patches $2/*.patch in their order.
unpack_allegro() {
    local src=$1 patches=$2 tarball
    tarball=$(allegro_source)
    rm -rf "$src"
    mkdir -p "$src"
    tar -xzf "$tarball" -C "$src" --strip-components=1
    for p in "$patches"/*.patch; do
        patch -d "$src" -p1 --quiet < "$p"
    done
}

# Builds the Allegro configured in the build folder $1 (two jobs, quietly but
# when it fails) and installs it.
install_allegro() {
    cmake --build "$1" --parallel 2 >/dev/null 2>&1 ||
        cmake --build "$1"  # once more, in the open, to show why
    cmake --install "$1" >/dev/null
}
