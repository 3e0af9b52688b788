// Where the picture sits in a window, and the pointer mapped back to it.
#include <gtest/gtest.h>

#include "display/viewport.h"

namespace {

// The scale is the largest whole factor at which 640 x 480 fits the given percentage of both
// sides, held between 1 and 8. On 1920 x 1080, 90 % is 1728 x 972: 1280 x 960 fits, 1920 x 1440
// does not. 640 x 480 still gives 1 although 90 % of it is too small.
TEST(Viewport, DefaultScaleFitsNinetyPercentOfTheDesktop)
{
    struct {
        int w, h, scale;
    } cases[] = {
        {1024, 768, 1}, {1366, 768, 1}, {1280, 1024, 1}, {1920, 1080, 2}, {2560, 1440, 2},
        {3840, 2160, 4}, {7680, 4320, 8}, {800, 600, 1}, {640, 480, 1},
        {1423, 1067, 2},  // 90 % is exactly 1280 x 960 (after rounding down): 2x just fits
        {1422, 1067, 1},  // one pixel narrower: it does not
        {20000, 20000, 8},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fitting_scale(c.w, c.h, 90), c.scale) << c.w << "x" << c.h;
}

TEST(Viewport, FullScreenUsesTheWholeDesktop)
{
    EXPECT_EQ(fitting_scale(1920, 1080, 100), 2);
    EXPECT_EQ(fitting_scale(1280, 960, 100), 2);
    EXPECT_EQ(fitting_scale(1279, 960, 100), 1);
    // At 90 % this desktop gets 2, since 1296 rows are too few for 3 * 480 = 1440; the whole
    // height fits 3 exactly.
    EXPECT_EQ(fitting_scale(2560, 1440, 100), 3);
    EXPECT_EQ(fitting_scale(3840, 2160, 100), 4);
}

// Each border is half of what the scaled picture leaves over: 1920 - 2 * 640 = 640 gives left 320,
// and 1080 - 2 * 480 = 120 gives top 60.
TEST(Viewport, PictureIsCentredOnTheBorder)
{
    struct {
        int w, h, scale, left, top;
    } cases[] = {
        {640, 480, 1, 0, 0}, {1280, 960, 2, 0, 0}, {1920, 1080, 2, 320, 60},
        {3840, 2160, 4, 640, 120}, {1366, 768, 1, 363, 144}, {2560, 1440, 3, 320, 0},
    };
    for (const auto &c : cases) {
        viewport v = centred_view(c.w, c.h, c.scale);
        EXPECT_EQ(v.scale, c.scale);
        EXPECT_EQ(v.left, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(v.top, c.top) << c.w << "x" << c.h;
    }
}

// The distance from the picture's start is divided by the scale, and anything outside 0 to size -
// 1 is -1. With start 320 and scale 2, 1599 gives 1279 / 2 = 639, the last column, and 1600 gives
// 640, already border.
TEST(Viewport, PointerMapsToThePictureOrTheBorder)
{
    struct {
        int pos, start, scale, size, expected;
    } cases[] = {
        {0, 0, 1, 640, 0},    {639, 0, 1, 640, 639},  {640, 0, 1, 640, -1},
        {320, 320, 2, 640, 0}, {321, 320, 2, 640, 0}, {322, 320, 2, 640, 1},
        {319, 320, 2, 640, -1},  // the last border pixel, not picture column -1/2 rounded to 0
        {1599, 320, 2, 640, 639}, {1600, 320, 2, 640, -1},
        {60, 60, 2, 480, 0},   {1019, 60, 2, 480, 479}, {1020, 60, 2, 480, -1},
        {-5, 0, 1, 640, -1},   {5, 0, 3, 640, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(to_picture(c.pos, c.start, c.scale, c.size), c.expected)
            << "pos " << c.pos << " start " << c.start << " scale " << c.scale;
}

}  // namespace
