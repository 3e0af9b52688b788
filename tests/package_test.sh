#!/usr/bin/env bash
# Builds the Debian package as the README says, in a fresh folder of its own
# (nothing cached by another build reaches it), and checks it the way Debian's
# packagers would: lintian, hardening-check, the desktop and AppStream
# validators, the manual page, then the unpacked game started from / in Xvfb,
# and finally an install with apt, a start from any folder, and a purge that
# leaves nothing.
# The argument is the e2e test binary. A second argument, a folder where the
# package was built as the README says from a fresh clone of the last commit,
# has that folder's package checked instead of one more build of it (test.sh
# passes the release test's, made from a clone the tree matches).
set -uo pipefail
e2e=$(readlink -f "$1")
given=${2:+$(readlink -f "$2")}
cd "$(dirname "$0")/.."
root=$PWD
. scripts/need.sh
. tests/children.sh
need_packages --no-install-recommends devscripts
build=${given:-$root/build-package}
id=org.catchline.catchline
status=0
fail() { echo "package: $*"; status=1; }

if [ -n "$given" ]; then
    echo "package: checking the package built in $given"
else
    rm -rf "$build"
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null && cmake --build "$build" --parallel "$(nproc)" >/dev/null &&
        (cd "$build" && cpack -G DEB >/dev/null) || { echo "package: cannot build the package"; exit 1; }
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/catchline_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "package: $deb was not made"; exit 1; }

report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian reports errors or warnings"
grep -v 'running with root privileges' <<<"$report" || true

tmp=$(mktemp -d)
trap 'end_running_steps; rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp"
# Debian 12's C library start files carry no control-flow marks, so no program
# linked there has them (an empty one built with -fcf-protection neither);
# hardening-check is spared that one test only where the start files lack the
# marks, and the game's own code must have them all the same.
cet=()
readelf -n "$(gcc -print-file-name=Scrt1.o)" | grep -q 'x86 feature: IBT, SHSTK' || cet=(--nocfprotection)
hardening-check "${cet[@]}" "$tmp/usr/libexec/catchline/catchline" >/dev/null ||
    fail "hardening-check: $(hardening-check "${cet[@]}" "$tmp/usr/libexec/catchline/catchline")"
if [ "$(dpkg --print-architecture)" = amd64 ]; then
    readelf -n "$build/CMakeFiles/catchline.dir/src/program/main.cpp.o" | grep -q 'x86 feature: IBT, SHSTK' ||
        fail "the game is compiled without -fcf-protection"
fi
desktop-file-validate "$tmp/usr/share/applications/$id.desktop" || fail "desktop entry"
# The second action starts the game in full screen.
grep -A2 -x '\[Desktop Action fullscreen\]' "$tmp/usr/share/applications/$id.desktop" |
    grep -q '^Exec=/usr/games/catchline --fullscreen$' || fail "desktop entry: no full-screen action"
appstreamcli validate --no-net --pedantic "$tmp/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "AppStream data: $(appstreamcli validate --no-net --pedantic "$tmp/usr/share/metainfo/$id.metainfo.xml")"
# The screenshots appear once there is a web address for them: check that form too.
cmake -S . -B build-metainfo -DCATCHLINE_SCREENSHOT_URL=https://example.org/catchline >/dev/null
grep -q '<screenshot type="default">' "build-metainfo/packaging/$id.metainfo.xml" || fail "no screenshots listed"
appstreamcli validate --no-net --pedantic "build-metainfo/packaging/$id.metainfo.xml" >/dev/null ||
    fail "AppStream data with screenshots"
warnings=$(MANWIDTH=80 man --warnings -l "$tmp/usr/share/man/man6/catchline.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man page: $warnings"
MANWIDTH=80 man -l "$tmp/usr/share/man/man6/catchline.6.gz" | grep -q 'EXIT STATUS' || fail "man page does not render"
manual=$(LC_ALL=C MANWIDTH=200 man -l "$tmp/usr/share/man/man6/catchline.6.gz" 2>/dev/null)
for word in '--scale' '--fullscreen' '--window' '--mute' '--help' '--version' F11 Alt+Enter Pause 'PRESS AN ARROW KEY' 'SOUND OFF'; do
    grep -qF -- "$word" <<<"$manual" || fail "man page does not tell $word"
done

bounded 120 "the unpacked game's start" env CATCHLINE_LAUNCHER="$tmp/usr/games/catchline" CATCHLINE_ROOT="$root" \
    "$e2e" --gtest_filter='Installed.*' >/dev/null ||
    fail "the unpacked game does not start from /"

# As a player would: apt pulls in what it needs, the game runs from anywhere,
# and a purge leaves no file of it behind. Skipped where another catchline is
# installed already, so as not to remove it.
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if dpkg-query -W catchline >/dev/null 2>&1; then
    echo "package: catchline is installed on this machine already; apt install and purge not tried"
else
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q "$deb" >/dev/null 2>&1 ||
        fail "apt-get install $deb"
    files=$(dpkg -L catchline 2>/dev/null | while read -r f; do [ -f "$f" ] && echo "$f"; done)
    bounded 120 "the installed game's start" env CATCHLINE_LAUNCHER=/usr/games/catchline CATCHLINE_ROOT="$root" \
        "$e2e" --gtest_filter='Installed.*' >/dev/null ||
        fail "/usr/games/catchline does not start"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -q catchline >/dev/null 2>&1 ||
        fail "apt-get purge catchline"
    for f in $files; do
        [ -e "$f" ] && fail "left behind after purge: $f"
    done
    [ -e /usr/share/games/catchline ] && fail "left behind after purge: /usr/share/games/catchline"
fi
[ $status -eq 0 ] && echo "package: $deb passes every check"
exit $status
