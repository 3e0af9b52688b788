// Checks of the committed art as the game reads it.
#include <gtest/gtest.h>

#include <vector>

#include "program/inputwatch.h"
#include "program/quit.h"
#include "screens/idlepause.h"
#include "screens/play.h"
#include "screens/screenart.h"
#include "screens/screens.h"

namespace {

const int FLOOR = 16;  // makecol(0, 0, 0)
const int BLUE = 32;   // makecol(0, 0, 255)

// Share of the screen reachable from (320, 240) over floor, stepping the way the
// line does (no diagonals).
double reachable_share(BITMAP *pic)
{
    // A pixel is marked when it is pushed, not when it is popped, so it enters the stack at most
    // once and count never takes it twice.
    std::vector<char> seen(640 * 480, 0);
    // Pixels are packed as y * 640 + x, so the start is 153920, and % and / by 640 give back 320
    // and 240. Its own colour is not tested here.
    std::vector<int> todo{240 * 640 + 320};
    seen[todo[0]] = 1;
    long count = 0;
    while (!todo.empty()) {
        int p = todo.back();
        todo.pop_back();
        count++;
        int x = p % 640, y = p / 640;
        const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
        for (int k = 0; k < 4; k++) {
            // These bounds leave out the outermost ring of pixels and match the 638 by 478 divisor
            // below; they also keep each index inside seen.
            if (nx[k] < 1 || nx[k] > 638 || ny[k] < 1 || ny[k] > 478)
                continue;
            int q = ny[k] * 640 + nx[k];
            if (!seen[q] && getpixel(pic, nx[k], ny[k]) == FLOOR) {
                seen[q] = 1;
                todo.push_back(q);
            }
        }
    }
    // Walls stay in the divisor: a picture with no walls gives 1.0, while walls and any floor
    // sealed off behind them lower the share.
    return static_cast<double>(count) / (638.0 * 478.0);
}

TEST(Art, LevelsArePlayable)
{
    for (int level = 1; level <= 15; level++) {
        BITMAP *pic = levpic(level);
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(bitmap_color_depth(pic), 8);
        long walls = 0, dim = 0, blue = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                int v = getpixel(pic, x, y);
                // Floor is skipped first because it is black itself and would otherwise be counted
                // as dim.
                if (v == FLOOR)
                    continue;
                walls++;
                blue += v == BLUE;
                // Allegro palette components run from 0 to 63, so a wall is dim only when all
                // three are in the lowest quarter.
                const RGB &c = default_palette[v];
                dim += c.r < 16 && c.g < 16 && c.b < 16;  // a wall the player could not see
            }
        EXPECT_EQ(blue, 0) << "level " << level;
        EXPECT_EQ(dim, 0) << "level " << level;
        for (int y = 200; y <= 240; y++)
            EXPECT_EQ(getpixel(pic, 320, y), FLOOR) << "level " << level << ": start run at y " << y;
        EXPECT_GT(reachable_share(pic), 0.6) << "level " << level;
        if (level == 1) {
            EXPECT_EQ(walls, 0) << "the first level is open";
        } else {
            EXPECT_GT(walls, 1000) << "level " << level;
        }
        destroy_bitmap(pic);
    }
}

// Every character the game writes has a glyph; spaces advance the same.
TEST(Art, FontHasEveryCharacterTheGameWrites)
{
    FONT *f = load_glyphs("art/glyph.pcx");
    const char *used = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:!";
    BITMAP *b = create_bitmap(40, 40);
    for (const char *c = used; *c; c++) {
        char s[2] = {*c, 0};
        clear_bitmap(b);
        // Background -1 leaves the cleared zeros around the glyph, so a pixel that is neither 9
        // nor 0 came from the glyph's own colours.
        textout_ex(b, f, s, 0, 0, 9, -1);
        int ink = 0, other = 0;
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 40; x++) {
                int v = getpixel(b, x, y);
                ink += v == 9;
                other += v != 9 && v != 0;
            }
        EXPECT_GT(ink, 4) << "'" << *c << "'";
        EXPECT_EQ(other, 0) << "'" << *c << "' draws only in the colour asked for";
        EXPECT_LE(text_length(f, s), 20);
    }
    EXPECT_LE(text_height(f), 20);
    // A space leaves no ink to count, so its width is checked against a letter's instead.
    EXPECT_EQ(text_length(f, " "), text_length(f, "A"));
    destroy_bitmap(b);
    destroy_font(f);
}

}  // namespace
