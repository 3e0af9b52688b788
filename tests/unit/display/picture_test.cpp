// The picture the window shows: the game's own, or while paused the view of it
// that the display keeps apart; the pointer read in the picture's pixels.
#include <gtest/gtest.h>

#include "display/display.h"
#include "display/picture.h"
#include "headless.h"
#include "screens/screenart.h"

namespace {

TEST(Picture, WhilePausedTheWindowIsHandedTheViewAndAfterwardsThePictureAgain)
{
    FONT *f = load_glyphs("art/glyph.pcx");
    fill_picture(makecol(0, 0, 255));
    ASSERT_EQ(picture_to_show(), game_picture());
    show_paused(f);
    BITMAP *shown = picture_to_show();
    EXPECT_NE(shown, game_picture()) << "the pause drew into the game's picture";
    EXPECT_EQ(count_in_rows(game_picture(), 0, 479, makecol(0, 0, 255)), 640 * 480) << "the picture changed";
    EXPECT_GT(count_in_rows(shown, 210, 259, 15), 0) << "no words in the paused view";
    end_paused();
    EXPECT_EQ(picture_to_show(), game_picture());
    destroy_font(f);
}

// A replay watched over a paused game shows, its line at the bottom; the
// paused view comes back after it.
TEST(Picture, AReplayOverAPausedGameShowsAndThePauseAfterIt)
{
    FONT *f = load_glyphs("art/glyph.pcx");
    int blue = makecol(0, 0, 255);
    fill_picture(blue);
    show_paused(f);
    BITMAP *paused = picture_to_show();
    show_replay_line(f, "REPLAY 0.00 / 1.00  1X");
    prepare_picture_to_show();
    BITMAP *shown = picture_to_show();
    ASSERT_NE(shown, paused);
    EXPECT_EQ(count_in_rows(shown, 0, 399, blue), 640 * 400) << "the replay's picture is not what shows";
    EXPECT_GT(count_in_rows(shown, 440, 471, 15), 0) << "no line at the bottom";
    end_replay_line();
    EXPECT_EQ(picture_to_show(), paused);
    end_paused();
    destroy_font(f);
}

// Without a window the picture sits at scale 1 in the corner.
TEST(Picture, ThePointerIsReadInThePicturesPixels)
{
    release_input();
    struct {
        int mx, my, x, y;
    } cases[] = {{0, 0, 0, 0}, {639, 479, 639, 479}, {640, 100, -1, 100}, {-1, 480, -1, -1}};
    for (const auto &c : cases) {
        mouse_x = c.mx;
        mouse_y = c.my;
        EXPECT_EQ(pointer_x(), c.x) << c.mx;
        EXPECT_EQ(pointer_y(), c.y) << c.my;
    }
    release_input();
}

}  // namespace
