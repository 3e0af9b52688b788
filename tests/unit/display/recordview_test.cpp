// The records on the window: a box at the bottom over a start wait, clear of
// the line's start and the level code, or the records screen's table over
// black; never in the game's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/picture.h"
#include "display/recordview.h"
#include "headless.h"
#include "screens/screenart.h"

namespace {

const int BLUE = 32;
const int WHITE = 15;

// The rows in which two 640x480 bitmaps differ: first and last, -1 when none.
std::pair<int, int> rows_differing(BITMAP *a, BITMAP *b)
{
    int first = -1, last = -1;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) {
                first = first < 0 ? y : first;
                last = y;
            }
    return {first, last};
}

TEST(RecordView, TheBoxStaysBelowTheStartAndTheLevelCode)
{
    FONT *f = load_glyphs("art/glyph.pcx");
    ASSERT_NE(f, nullptr);
    BITMAP *pic = create_bitmap(640, 480);
    BITMAP *out = create_bitmap(640, 480);
    clear_to_color(pic, BLUE);
    const std::vector<std::vector<std::string>> cases = {
        {"TIME 12.34"},
        {"TIME 1:02.34  NEW RECORD -0.40", "BEST 1:02.34  TRIES 12345"},
    };
    for (const auto &lines : cases) {
        SCOPED_TRACE(lines[0]);
        draw_records_view(pic, f, lines, 0, out);
        EXPECT_EQ(count_in_rows(pic, 0, 479, BLUE), 640 * 480) << "the picture changed";
        std::pair<int, int> rows = rows_differing(pic, out);
        EXPECT_GT(rows.first, 300) << "over the level code (rows 280 to 296) or the start (240)";
        EXPECT_LT(rows.second, 480);
        EXPECT_GT(count_in_rows(out, rows.first + 2, rows.second - 2, WHITE), 40 * static_cast<int>(lines.size()));
    }
    destroy_bitmap(pic);
    destroy_bitmap(out);
    destroy_font(f);
}

// The records screen's table covers the whole window; the picture under it
// (the main menu) is untouched and shows again when the screen ends.
TEST(RecordView, TheTableCoversTheWindowUntilItEnds)
{
    FONT *f = load_glyphs("art/glyph.pcx");
    fill_picture(BLUE);
    show_records_view(f, {"RECORDS  EASY", "LV  BEST"}, 1);
    BITMAP *shown = picture_to_show();
    ASSERT_NE(shown, game_picture());
    EXPECT_EQ(count_in_rows(shown, 0, 479, BLUE), 0);
    EXPECT_GT(count_in_rows(shown, 0, 479, WHITE), 100);
    EXPECT_EQ(count_in_rows(game_picture(), 0, 479, BLUE), 640 * 480);
    end_records_view();
    EXPECT_EQ(picture_to_show(), game_picture());
    destroy_font(f);
}

}  // namespace
