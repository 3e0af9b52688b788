#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "headless.h"
#include "rules/geometry.h"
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

// The pair pass as it was first written, every pair measured with dist.
void pair_pass_by_dist(ball *field, int n)
{
    auto touching = [](const ball &a, const ball &b) {
        return dist(a.x, a.y, b.x, b.y) <= a.radius + b.radius;
    };
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            ball &a = field[i];
            ball &b = field[j];
            if (a.active != 1 || b.active != 1 || !touching(a, b))
                continue;
            if (a.xspeed != b.xspeed) {
                a.bounce('x');
                b.bounce('x');
            }
            if (a.yspeed != b.yspeed) {
                a.bounce('y');
                b.bounce('y');
            }
            if (touching(a, b)) {
                a.update();
                b.update();
            }
        }
}

// The pair pass skips the root for balls far apart on an axis: over many
// frames of crowded random fields (radii 15 to 29, some collected) it moves
// every ball exactly as measuring every pair does.
TEST(Motion, PairPassEqualsMeasuringEveryPair)
{
    std::srand(9);
    int contacts = 0;
    for (int field = 0; field < 16; field++) {
        std::vector<ball> quick(20);
        for (ball &b : quick) {
            b.set_ball(std::rand() % 8 != 0, 10, 15 + std::rand() % 15, 40 + std::rand() % 200,
                       40 + std::rand() % 150, 32);
            b.xspeed = std::rand() % 2 ? 5 : -5;
            b.yspeed = std::rand() % 2 ? 5 : -5;
        }
        std::vector<ball> slow = quick;
        for (int frame = 0; frame < 200; frame++) {
            wall_pass(quick.data(), 20);
            wall_pass(slow.data(), 20);
            std::vector<ball> before = slow;
            pair_pass(quick.data(), 20);
            pair_pass_by_dist(slow.data(), 20);
            for (int i = 0; i < 20; i++) {
                ASSERT_TRUE(quick[i].x == slow[i].x && quick[i].y == slow[i].y && quick[i].xspeed == slow[i].xspeed &&
                            quick[i].yspeed == slow[i].yspeed)
                    << "field " << field << ", frame " << frame << ", ball " << i;
                contacts += slow[i].xspeed != before[i].xspeed || slow[i].x != before[i].x;
            }
            update_pass(quick.data(), 20);
            update_pass(slow.data(), 20);
        }
    }
    EXPECT_GT(contacts, 300) << "the fields were crowded enough to test contacts";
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
