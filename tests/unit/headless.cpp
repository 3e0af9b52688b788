// Test main: Allegro without a system driver, the default palette selected (so
// makecol gives the game's values: black 16, blue 32, green 48) and a memory
// bitmap as the game's picture. There is no window: Allegro's screen stays
// null, so any drawing that bypasses the picture fails loudly.
#include "headless.h"

#include <gtest/gtest.h>

#include "display/display.h"
#include "program/input.h"
#include "program/inputwatch.h"
#include "program/quit.h"
#include "screens/idlepause.h"
#include "screens/screenart.h"

void release_input()
{
    std::memset(const_cast<char *>(key), 0, KEY_MAX);
    mouse_b = 0;
    mouse_x = 0;
    mouse_y = 0;
    quit_requested = 0;
    window_switched_in();
    forget_pads();
}

void fill_picture(int value)
{
    clear_to_color(game_picture(), value);
}

int count_in_rows(BITMAP *bmp, int y0, int y1, int v)
{
    int n = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = 0; x < bmp->w; x++)
            n += getpixel(bmp, x, y) == v;
    return n;
}

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "cannot start Allegro without a system driver\n");
        return 1;
    }
    select_palette(default_palette);
    set_color_depth(8);
    attach_picture(create_bitmap(640, 480));
    return RUN_ALL_TESTS();
}
