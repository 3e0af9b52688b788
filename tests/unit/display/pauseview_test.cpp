// The paused game's look: the frame dimmed, the words over it, the picture untouched.
#include <gtest/gtest.h>

#include "display/pauseview.h"
#include "headless.h"
#include "program/inputwatch.h"
#include "program/quit.h"
#include "screens/idlepause.h"
#include "screens/screenart.h"

namespace {

TEST(PauseView, DimsTheFrameWritesTheWordsAndLeavesThePictureAlone)
{
    FONT *f = load_glyphs("art/glyph.pcx");
    BITMAP *picture = create_bitmap(640, 480);
    BITMAP *view = create_bitmap(640, 480);
    const int black = makecol(0, 0, 0), blue = makecol(0, 0, 255), green = makecol(0, 255, 0);
    clear_to_color(picture, black);
    circlefill(picture, 100, 100, 20, blue);
    circlefill(picture, 500, 400, 20, green);
    BITMAP *before = create_bitmap(640, 480);
    blit(picture, before, 0, 0, 0, 0, 640, 480);

    draw_pause_view(picture, f, view);

    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            ASSERT_EQ(getpixel(picture, x, y), getpixel(before, x, y)) << "picture changed at " << x << "," << y;
    // Half of full brightness (63) is 31.5: the default palette's nearest colour
    // of the same hue is within a few steps of it.
    struct {
        int x, y, r, g, b;  // a pixel of the view and about the colour it must have
    } cases[] = {{5, 5, 0, 0, 0}, {100, 100, 0, 0, 31}, {500, 400, 0, 31, 0}};
    for (const auto &c : cases) {
        RGB got;
        get_color(getpixel(view, c.x, c.y), &got);
        EXPECT_NEAR(got.r, c.r, 4) << c.x << "," << c.y;
        EXPECT_NEAR(got.g, c.g, 4) << c.x << "," << c.y;
        EXPECT_NEAR(got.b, c.b, 4) << c.x << "," << c.y;
    }
    EXPECT_GT(count_in_rows(view, 210, 229, 15), 100) << "PAUSED";
    EXPECT_GT(count_in_rows(view, 240, 259, 15), 200) << "PRESS AN ARROW KEY";
    EXPECT_EQ(count_in_rows(view, 0, 209, 15) + count_in_rows(view, 260, 479, 15), 0) << "words elsewhere";
    destroy_bitmap(before);
    destroy_bitmap(view);
    destroy_bitmap(picture);
    destroy_font(f);
}

}  // namespace
