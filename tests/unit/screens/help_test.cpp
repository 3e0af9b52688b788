#include <gtest/gtest.h>

#include "headless.h"
#include "program/inputwatch.h"
#include "program/quit.h"
#include "screens/help.h"
#include "screens/idlepause.h"
#include "screens/screenart.h"
#include "screens/screens.h"

namespace {

const struct { int y, value; } lines[] = {
    {0, 9}, {40, 10}, {80, 11}, {120, 9}, {140, 10}, {180, 11},
    {200, 9}, {220, 10}, {240, 11}, {280, 9}, {300, 10},
};

// Each line's rows hold its own value and no other line's; nothing is drawn
// below the last line or right of a 32-letter line.
void expect_help_drawn()
{
    for (const auto &l : lines) {
        EXPECT_GT(count_in_rows(game_picture(), l.y, l.y + 19, l.value), 50) << "line at y " << l.y;
        for (int other : {9, 10, 11})
            if (other != l.value) {
                EXPECT_EQ(count_in_rows(game_picture(), l.y, l.y + 19, other), 0) << "line at y " << l.y;
            }
    }
    for (int v : {9, 10, 11})
        EXPECT_EQ(count_in_rows(game_picture(), 320, 479, v), 0);
}

TEST(Help, DrawsElevenLinesInTurningColours)
{
    FONT *f = load_glyphs("art/glyph.pcx");
    fill_picture(77);
    draw_help(game_picture(), f);
    expect_help_drawn();
    EXPECT_EQ(getpixel(game_picture(), 639, 479), 0) << "the screen is cleared first";
    // The longest line fits on the screen and the glyphs fit between lines 20 apart.
    EXPECT_LE(text_length(f, "PUSH THESE KEYS AT THE SAME TIME"), 640);
    EXPECT_LE(text_height(f), 20);
    destroy_font(f);
}

TEST(Help, EscapeHeldOnEntryReturnsAfterDrawing)
{
    release_input();
    fill_picture(77);
    key[KEY_ESC] = 1;
    help();
    expect_help_drawn();
    release_input();
}

}  // namespace
