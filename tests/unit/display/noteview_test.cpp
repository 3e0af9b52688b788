// The sound's note: small words in the window's bottom-left corner for about a
// second, over whatever the window shows, never in the game's picture.
#include <gtest/gtest.h>

#include <chrono>

#include "display/display.h"
#include "display/noteview.h"
#include "display/picture.h"
#include "headless.h"

namespace {

const int BLUE = 32;

// Pixels in which two 640x480 bitmaps differ, and the box around them.
struct difference {
    int pixels = 0;
    int l = 640, t = 480, r = -1, b = -1;
};

difference differ(BITMAP *a, BITMAP *b)
{
    difference d;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) {
                d.pixels++;
                d.l = std::min(d.l, x);
                d.r = std::max(d.r, x);
                d.t = std::min(d.t, y);
                d.b = std::max(d.b, y);
            }
    return d;
}

TEST(NoteView, TheWordsSitInASmallBoxAtTheBottomLeft)
{
    BITMAP *pic = create_bitmap(640, 480);
    BITMAP *out = create_bitmap(640, 480);
    clear_to_color(pic, BLUE);
    for (const char *words : {"SOUND OFF", "SOUND ON"}) {
        SCOPED_TRACE(words);
        draw_note_view(pic, words, out);
        EXPECT_EQ(count_in_rows(pic, 0, 479, BLUE), 640 * 480) << "the picture changed";
        difference d = differ(pic, out);
        EXPECT_GT(d.pixels, 0);
        EXPECT_LT(d.r, 120) << "left";
        EXPECT_GT(d.t, 440) << "bottom";
        EXPECT_LT(d.b, 480);
        EXPECT_GT(count_in_rows(out, d.t + 2, d.b - 2, 15), 2 * 8 * 4) << "white words";
    }
    destroy_bitmap(pic);
    destroy_bitmap(out);
}

// Over the paused view too, and gone again after about a second, at the next
// showing, with the pause's view still there.
TEST(NoteView, ANoteShowsOverThePausedViewForAboutASecond)
{
    using clock = std::chrono::steady_clock;
    fill_picture(BLUE);
    show_paused(font);
    BITMAP *paused = picture_to_show();
    show_sound_note(1);
    clock::time_point shown = clock::now();
    BITMAP *noted = picture_to_show();
    ASSERT_NE(noted, paused);
    difference d = differ(paused, noted);
    EXPECT_GT(d.pixels, 0);
    EXPECT_GT(d.t, 440);
    EXPECT_EQ(count_in_rows(game_picture(), 0, 479, BLUE), 640 * 480) << "the picture changed";
    double gone_after = -1;
    while (clock::now() - shown < std::chrono::seconds(3)) {
        prepare_picture_to_show();
        if (picture_to_show() == paused) {
            gone_after = std::chrono::duration<double>(clock::now() - shown).count();
            break;
        }
    }
    EXPECT_GT(gone_after, 0.8) << "the note went too soon, or never (-1)";
    end_paused();
    EXPECT_EQ(picture_to_show(), game_picture());
}

}  // namespace
