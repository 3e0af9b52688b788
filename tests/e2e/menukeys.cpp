/*
 * Compares a window shot with the menu art plus a computed frame, pixel by pixel. A rough match
 * rejects other screens first, so the exact pass runs only on likely shots.
 */
#include "menukeys.h"

#include <allegro.h>
#include <unistd.h>

#include <cstdlib>

static bool on_frame(int x, int y, spot sp)
{
    // Two nested one-pixel rectangles: for PLAY_SPOT, x 25 to 165 at d = 0, then 24 to 166 at d =
    // 1.
    for (int d = 0; d <= 1; d++) {
        int l = sp.l - d, t = sp.t - d, r = sp.r + d, b = sp.b + d;
        bool across = (y == t || y == b) && x >= l && x <= r;
        bool down = (x == l || x == r) && y >= t && y <= b;
        if (across || down)
            return true;
    }
    return false;
}

bool lit_on(const shot &s, const std::string &sheet_path, spot sp)
{
    // match() reads the sheet through the harness, which starts Allegro for it.
    if (s.px.size() != 640 * 480 || match(s, sheet_path, 0, 0) < 0.9)
        return false;
    // Kept between calls because the tests poll with many shots of one sheet; only a new path
    // loads again.
    static std::string loaded;
    static BITMAP *sheet = nullptr;
    if (loaded != sheet_path) {
        if (sheet)
            destroy_bitmap(sheet);
        sheet = load_bitmap(sheet_path.c_str(), nullptr);
        loaded = sheet_path;
    }
    if (!sheet)
        return false;
    rgb white = shown_colour(15);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            // The art holds palette numbers, so they go through shown_colour before being compared
            // with the window's colours.
            rgb want = on_frame(x, y, sp) ? white : shown_colour(getpixel(sheet, x, y));
            const rgb &got = s.at(x, y);
            if (got.r != want.r || got.g != want.g || got.b != want.b)
                return false;
        }
    return true;
}

std::string fakepad_library()
{
    return library_beside_tests("CATCHLINE_FAKEPAD_LIB", "libfakepad.so");
}
