// The line's step without a picture: its way, its one-pixel move, the field's
// limits, and the balls its head collects.
#include <gtest/gtest.h>

#include <vector>

#include "rules/linestep.h"

namespace {

TEST(LineStep, TheLastArrowTestedWinsAndNoneKeepsTheWay)
{
    struct {
        int up, down, left, right, dir;
    } cases[] = {
        {0, 0, 0, 0, DIR_LEFT}, {1, 0, 0, 0, DIR_UP},    {0, 1, 0, 0, DIR_DOWN}, {0, 0, 0, 1, DIR_RIGHT},
        {1, 1, 0, 0, DIR_DOWN}, {0, 1, 1, 0, DIR_LEFT}, {0, 0, 1, 1, DIR_RIGHT}, {1, 1, 1, 1, DIR_RIGHT},
    };
    for (const auto &c : cases)
        EXPECT_EQ(steered_direction(DIR_LEFT, c.up, c.down, c.left, c.right), c.dir)
            << c.up << c.down << c.left << c.right;
}

TEST(LineStep, EachWayMovesOnePixelAndTheLimitsAreRowAndColumnZero)
{
    struct {
        int dir, dx, dy;
    } steps[] = {{DIR_UP, 0, -1}, {DIR_DOWN, 0, 1}, {DIR_LEFT, -1, 0}, {DIR_RIGHT, 1, 0}, {0, 0, 0}};
    for (const auto &s : steps) {
        int dx = 7;
        int dy = 7;
        direction_step(s.dir, dx, dy);
        EXPECT_EQ(dx, s.dx) << s.dir;
        EXPECT_EQ(dy, s.dy) << s.dir;
    }
    struct {
        int x, y, inside;
    } limits[] = {{1, 1, 1}, {639, 479, 1}, {0, 100, 0}, {100, 0, 0}, {640, 100, 0}, {100, 480, 0}};
    for (const auto &l : limits)
        EXPECT_EQ(within_limits(l.x, l.y), l.inside) << l.x << "," << l.y;
}

// A ball is collected when the head is within its radius, never the green one,
// and never one whose centre the head sits on (the distance is NaN there).
TEST(LineStep, TheHeadCollectsTheBlueBallsItReaches)
{
    const int BLUE = 32, GREEN = 48;
    std::vector<ball> field(5);
    field[0].set_ball(1, 0, 10, 100, 100, GREEN);  // under the head
    field[1].set_ball(1, 0, 10, 100, 110, BLUE);   // at its radius: reached
    field[2].set_ball(1, 0, 10, 100, 111, BLUE);   // one past it
    field[3].set_ball(1, 0, 10, 100, 100, BLUE);   // centred on the head
    field[4].set_ball(1, 0, 10, 94, 92, BLUE);     // 10 away on a slant
    collect_reached(field.data(), 5, 100, 100);
    int active[5] = {1, 0, 1, 1, 0};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(field[i].active, active[i]) << "ball " << i;
    EXPECT_EQ(blue_left(field.data(), 5), 1);
    field[2].active = field[3].active = 0;
    EXPECT_EQ(blue_left(field.data(), 5), 0) << "the green ball is not blue";
}

}  // namespace
