/*
 * Checks one ball's arithmetic on plain numbers, with no field or screen: set_ball fills the ball,
 * bounce flips its speeds, and update adds them to its position.
 */
#include <gtest/gtest.h>

#include "rules/ball.h"

TEST(Ball, SetBallTakesParametersInItsOwnOrderAndHalvesTheSpeed)
{
    // The half is cut toward zero, so -11 gives -5 rather than -6, and a speed of 1 or -1 leaves
    // the ball standing.
    struct { int speed, half; } cases[] = {{10, 5}, {11, 5}, {-11, -5}, {1, 0}, {0, 0}, {-1, 0}};
    for (const auto &c : cases) {
        ball b;
        b.set_ball(1, c.speed, 17, 100, 200, 32);
        EXPECT_EQ(b.xspeed, c.half) << c.speed;
        EXPECT_EQ(b.yspeed, c.half) << c.speed;
        EXPECT_EQ(b.speed, c.speed);
        EXPECT_EQ(b.active, 1);
        EXPECT_EQ(b.radius, 17);
        EXPECT_EQ(b.x, 100);
        EXPECT_EQ(b.y, 200);
        EXPECT_EQ(b.color, 32);
    }
}

TEST(Ball, BounceReversesOnlyTheNamedAxes)
{
    // The letters are case-sensitive, and an unknown one, even the null character, leaves both
    // speeds alone.
    struct { char axis; int xs, ys; } cases[] = {
        {'x', -5, 3}, {'y', 5, -3}, {'b', -5, -3}, {'X', 5, 3}, {'z', 5, 3}, {'Y', 5, 3}, {'\0', 5, 3},
    };
    for (const auto &c : cases) {
        ball b;
        b.set_ball(1, 10, 15, 40, 50, 32);
        // Unequal speeds, so that mixing up the two axes would show.
        b.xspeed = 5;
        b.yspeed = 3;
        b.bounce(c.axis);
        EXPECT_EQ(b.xspeed, c.xs) << "'" << c.axis << "'";
        EXPECT_EQ(b.yspeed, c.ys) << "'" << c.axis << "'";
        EXPECT_EQ(b.x, 40);
        EXPECT_EQ(b.y, 50);
    }
    // Two bounces cancel out: 5 becomes -5, then 5 again.
    ball b;
    b.set_ball(1, 10, 15, 40, 50, 32);
    b.bounce('x');
    b.bounce('x');
    EXPECT_EQ(b.xspeed, 5);
}

TEST(Ball, UpdateMovesOnlyWhenActiveIsExactlyOne)
{
    // A nonzero active is not enough: 2 and -1 stand still just as 0 does.
    struct { int active, x, y; } cases[] = {{1, 105, 195}, {0, 100, 200}, {2, 100, 200}, {-1, 100, 200}};
    for (const auto &c : cases) {
        ball b;
        b.set_ball(c.active, 10, 15, 100, 200, 32);
        b.yspeed = -5;
        b.update();
        EXPECT_EQ(b.x, c.x) << "active " << c.active;
        EXPECT_EQ(b.y, c.y) << "active " << c.active;
        EXPECT_EQ(b.xspeed, 5);
        EXPECT_EQ(b.yspeed, -5);
    }
    ball edge;
    edge.set_ball(1, 10, 15, 637, 2, 32);
    edge.yspeed = -5;
    edge.update();  // no limits here: keeping balls on screen is the wall pass's job
    EXPECT_EQ(edge.x, 642);
    EXPECT_EQ(edge.y, -3);
}
