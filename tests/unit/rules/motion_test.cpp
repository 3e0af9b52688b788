#include <gtest/gtest.h>

#include <vector>

#include "headless.h"
#include "rules/motion.h"
#include "screens/play.h"

namespace {

struct spot {
    int x, y, xs, ys;
};

std::vector<ball> field_of(const std::vector<spot> &spots, int radius = 15)
{
    std::vector<ball> f(spots.size());
    for (size_t i = 0; i < spots.size(); i++) {
        f[i].set_ball(1, 10, radius, spots[i].x, spots[i].y, 32);
        f[i].xspeed = spots[i].xs;
        f[i].yspeed = spots[i].ys;
    }
    return f;
}

void motion(std::vector<ball> &f)
{
    int n = static_cast<int>(f.size());
    wall_pass(f.data(), n);
    pair_pass(f.data(), n);
    update_pass(f.data(), n);
}

// Two balls of radius 15 alone on the field, far from the limits: one whole frame.
TEST(Motion, PairsOfBalls)
{
    const struct { const char *what; spot a, b, a_after, b_after; } cases[] = {
        {"deep overlap: they pass through each other",
         {100, 100, 5, 5}, {105, 105, -5, -5}, {105, 105, 5, 5}, {100, 100, -5, -5}},
        {"shallow overlap: bounce apart on x",
         {100, 100, 5, 5}, {121, 100, -5, 5}, {90, 110, -5, 5}, {131, 110, 5, 5}},
        {"same way on x: the y reversal is undone",
         {100, 100, 5, 5}, {120, 110, 5, -5}, {115, 105, 5, 5}, {135, 105, 5, -5}},
        {"same centre: NaN apart, no contact", {200, 200, 5, 5}, {200, 200, -5, 5}, {205, 205, 5, 5}, {195, 205, -5, 5}},
        {"just out of reach", {100, 100, 5, 5}, {131, 100, -5, 5}, {105, 105, 5, 5}, {126, 105, -5, 5}},
    };
    for (const auto &c : cases) {
        auto f = field_of({c.a, c.b});
        motion(f);
        EXPECT_EQ(f[0].x, c.a_after.x) << c.what;
        EXPECT_EQ(f[0].y, c.a_after.y) << c.what;
        EXPECT_EQ(f[0].xspeed, c.a_after.xs) << c.what;
        EXPECT_EQ(f[0].yspeed, c.a_after.ys) << c.what;
        EXPECT_EQ(f[1].x, c.b_after.x) << c.what;
        EXPECT_EQ(f[1].y, c.b_after.y) << c.what;
        EXPECT_EQ(f[1].xspeed, c.b_after.xs) << c.what;
        EXPECT_EQ(f[1].yspeed, c.b_after.ys) << c.what;
    }
}

// A ball alone never touches itself: exactly one step per frame.
TEST(Motion, ABallAloneStepsOnce)
{
    auto f = field_of({{300, 200, 5, -5}});
    motion(f);
    EXPECT_EQ(f[0].x, 305);
    EXPECT_EQ(f[0].y, 195);
}

TEST(Motion, WallPassLimits)
{
    const struct { const char *what; spot in; spot out; } cases[] = {
        {"above the top", {300, 10, 5, -5}, {300, 16, 5, 5}},
        {"at the top limit", {300, 16, 5, -5}, {300, 16, 5, -5}},
        {"below the bottom", {300, 470, 5, 5}, {300, 464, 5, -5}},
        {"at the bottom limit", {300, 464, 5, 5}, {300, 464, 5, 5}},
        {"left of the left", {3, 200, -5, 5}, {16, 200, 5, 5}},
        {"at the left limit", {16, 200, -5, 5}, {16, 200, -5, 5}},
        {"right of the right", {630, 200, 5, 5}, {624, 200, -5, 5}},
        {"at the right limit", {624, 200, 5, 5}, {624, 200, 5, 5}},
        {"beyond, moving back in: still reversed", {630, 200, -5, 5}, {624, 200, 5, 5}},
        {"corner", {2, 2, -5, -5}, {16, 16, 5, 5}},
    };
    for (const auto &c : cases) {
        auto f = field_of({c.in});
        wall_pass(f.data(), 1);
        EXPECT_EQ(f[0].x, c.out.x) << c.what;
        EXPECT_EQ(f[0].y, c.out.y) << c.what;
        EXPECT_EQ(f[0].xspeed, c.out.xs) << c.what;
        EXPECT_EQ(f[0].yspeed, c.out.ys) << c.what;
    }
}

// Collected balls are put back inside the limits but never bounce off or move.
TEST(Motion, CollectedBallsTakeTheWallPassOnly)
{
    auto f = field_of({{630, 100, 5, 5}, {105, 105, -5, -5}, {100, 100, 5, 5}});
    f[0].active = 0;
    f[1].active = 0;
    motion(f);
    EXPECT_EQ(f[0].x, 624);
    EXPECT_EQ(f[0].y, 100);
    EXPECT_EQ(f[1].x, 105);
    EXPECT_EQ(f[1].xspeed, -5);
    EXPECT_EQ(f[2].x, 105) << "the active one moves as if alone";
}

// The freeze keys skip only the update pass: a lone ball stands, a touching pair
// is still bounced and stepped, a ball beyond a limit is still put back.
TEST(Motion, FreezeKeysSkipOnlyTheUpdatePass)
{
    release_input();
    game g;
    g.n = 4;
    g.field = field_of({{300, 300, 5, 5}, {100, 100, 5, 5}, {121, 100, -5, 5}, {630, 400, 5, 5}});
    key[KEY_F] = key[KEY_R] = key[KEY_Z] = 1;
    motion_pass(g);
    EXPECT_EQ(g.field[0].x, 300);
    EXPECT_EQ(g.field[0].y, 300);
    EXPECT_EQ(g.field[1].x, 95);
    EXPECT_EQ(g.field[2].x, 126);
    EXPECT_EQ(g.field[3].x, 624);
    key[KEY_Z] = 0;  // two of the three keys do not freeze
    motion_pass(g);
    EXPECT_EQ(g.field[0].x, 305);
    release_input();
}

}  // namespace
