#!/usr/bin/env bash
# Builds the Windows zip with tools/windows.sh, checks the .exe (a GUI program
# importing only Windows' own DLLs, with the game's icon and a DPI-aware
# manifest), holds the game's copy of rand against the real one under Wine
# (tests/platform/random_check.cpp) and plays the unpacked game under Wine in Xvfb
# (tests/e2e/windows_e2e.cpp), with replays the desktop build made checked and
# watched there, and the one Windows kept checked by the desktop build.
# The arguments: the e2e test binary, the desktop's replay_samples tool and
# the desktop game. Each step is bounded, and what it starts ends with this
# script (Wine's server too: wineserver -k).
set -uo pipefail
[ $# -eq 3 ] || { echo "usage: tests/windows_test.sh E2E_TESTS REPLAY_SAMPLES DESKTOP_GAME" >&2; exit 2; }
e2e=$(readlink -f "$1")
samples_tool=$(readlink -f "$2")
desktop_game=$(readlink -f "$3")
cd "$(dirname "$0")/.."
root=$PWD
. scripts/need.sh
. tests/children.sh
need_packages unzip wine wine64
status=0
fail() { echo "windows: $*"; status=1; }

tmp=$(mktemp -d)
wine_started=0
# Wine's server leaves this script's process tree (it starts in a session of
# its own): end it by its prefix.
end_wine() {
    [ $wine_started -eq 1 ] && timeout 30 wineserver -k 2>/dev/null
    return 0
}
trap 'end_running_steps; end_wine; rm -rf "$tmp"' EXIT
bounded 1200 "tools/windows.sh" tools/windows.sh >"$tmp/windows.sh.out" || { echo "windows: tools/windows.sh failed"; exit 1; }
zip=$(tail -n 1 "$tmp/windows.sh.out")
[ -f "$zip" ] || { echo "windows: no zip made"; exit 1; }
unzip -q "$zip" -d "$tmp"
dir=$tmp/catchline
for f in catchline.exe art/menu.bmp art/l15.bmp art/glyph.pcx LICENSE.txt README.txt; do
    [ -f "$dir/$f" ] || fail "missing in the zip: catchline/$f"
done

headers=$(x86_64-w64-mingw32-objdump -p "$dir/catchline.exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "catchline.exe is not a GUI program"
own='^(kernel32|user32|gdi32|msvcrt|ole32|ddraw|dsound|winmm|comdlg32|dinput|dinput8|advapi32|shell32)\.dll$'
for dll in $(sed -n 's/.*DLL Name: //p' <<<"$headers"); do
    tr 'A-Z' 'a-z' <<<"$dll" | grep -Eq "$own" || fail "catchline.exe needs $dll, not one of Windows' own DLLs"
done
wrestool -l --type=group_icon "$dir/catchline.exe" | grep -qi allegro_icon || fail "catchline.exe has no icon"

# The manifest Windows reads (resource 1 of type 24) declares the game DPI-aware,
# per monitor, so display scaling does not blur it; a manifest that is not
# well-formed XML would keep the .exe from starting at all.
need_packages libxml2-utils
manifest=$(wrestool -x --raw --type=24 --name=1 "$dir/catchline.exe")
xmllint --noout - <<<"$manifest" || fail "catchline.exe's manifest is not well-formed XML"
grep -Eqi '<dpiAware [^>]*>true/pm</dpiAware>' <<<"$manifest" ||
    fail "catchline.exe's manifest does not say dpiAware true/pm"
grep -Eq '<dpiAwareness [^>]*>PerMonitorV2, PerMonitor</dpiAwareness>' <<<"$manifest" ||
    fail "catchline.exe's manifest does not say dpiAwareness PerMonitorV2, PerMonitor"

# One Wine prefix, kept in build-win/ (making it takes several seconds).
export WINEPREFIX=$root/build-win/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
wine_started=1
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    bounded 300 "a new Wine prefix (wineboot)" xvfb-run -a wineboot -i >/dev/null 2>&1 || fail "wineboot -i"
    # Wine's default Direct3D renderer is software OpenGL, slow under Xvfb.
    bounded 120 "wine reg add" wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /d gdi /f >/dev/null 2>&1 ||
        fail "wine reg add"
    bounded 60 "Wine's server to save the prefix and end" wineserver -w || fail "wineserver -w"
fi
# The game's copy of the Windows C runtime's rand against the real one, over
# long runs after several seeds (built beside the game, not in the zip).
if bounded 120 "random_check.exe under Wine" wine "$root/build-win/game/random_check.exe" >"$tmp/random_check.out"; then
    tr -d '\r' <"$tmp/random_check.out"
else
    tr -d '\r' <"$tmp/random_check.out"
    fail "random_check.exe: the copy of rand is not the Windows C runtime's"
fi
# Another program that destroys the game's window, for the lost-window test.
bounded 120 "tests/e2e/destroy_window.c built" x86_64-w64-mingw32-gcc -O2 -o "$tmp/destroy_window.exe" \
    tests/e2e/destroy_window.c || fail "tests/e2e/destroy_window.c does not build"
# A few tries the desktop build plays, with what it printed of their replays
# and their last pictures.
mkdir "$tmp/samples"
bounded 60 "the desktop's replay samples" "$samples_tool" "$tmp/samples" || fail "$samples_tool"
bounded 900 "the tests under Wine" env CATCHLINE_WIN_DIR="$dir" CATCHLINE_WIN_DESTROYER="$tmp/destroy_window.exe" \
    CATCHLINE_REPLAY_SAMPLES="$tmp/samples" CATCHLINE_BIN="$desktop_game" \
    CATCHLINE_ROOT="$root" "$e2e" --gtest_filter='Windows*' || fail "the game under Wine"
[ $status -eq 0 ] && echo "windows: $zip passes every check"
exit $status
