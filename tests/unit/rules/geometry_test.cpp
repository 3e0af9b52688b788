#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rules/geometry.h"

TEST(Inside, EdgesAreOutsideAndArgumentsAreLeftRightTopBottom)
{
    struct { int x, y, l, r, t, b, want; } cases[] = {
        {5, 5, 0, 10, 0, 10, 1},
        {0, 5, 0, 10, 0, 10, 0},   // on the left edge
        {10, 5, 0, 10, 0, 10, 0},  // on the right edge
        {5, 0, 0, 10, 0, 10, 0},   // on the top edge
        {5, 10, 0, 10, 0, 10, 0},  // on the bottom edge
        {1, 1, 0, 10, 0, 10, 1},
        {9, 9, 0, 10, 0, 10, 1},
        {5, 5, 0, 0, 10, 10, 0},   // l, r, t, b order: no x lies between 0 and 0
        {5, 5, 4, 5, 0, 10, 0},    // r = l + 1 holds no point
        {-3, -3, -5, -1, -5, -1, 1},
        // The main menu's play hotspot at y = 150: 25 and 165 are bounds.
        {25, 150, 25, 165, 121, 198, 0},
        {26, 150, 25, 165, 121, 198, 1},
        {164, 150, 25, 165, 121, 198, 1},
        {165, 150, 25, 165, 121, 198, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(inside(c.x, c.y, c.l, c.r, c.t, c.b), c.want)
            << "(" << c.x << ", " << c.y << ") in l=" << c.l << " r=" << c.r << " t=" << c.t << " b=" << c.b;
}

TEST(Squroot, ExactRootsAndNaNAtZero)
{
    EXPECT_TRUE(std::isnan(squroot(0)));
    struct { long double n, root; } exact[] = {
        {1, 1}, {4, 2}, {25, 5}, {640.0L * 640 + 480.0L * 480, 800}, {1048576, 1024}, {9, 3},
    };
    for (const auto &c : exact)
        EXPECT_EQ(squroot(c.n), c.root) << "squroot(" << static_cast<double>(c.n) << ")";
}

// For every whole number the game can pass (up to 2^20), the result is within one
// unit in the last place of the true root and never crosses a whole number.
TEST(Squroot, WithinOneUlpOverTheScreenRange)
{
    for (long n = 1; n <= (1L << 20); n += (n < 5000 ? 1 : 97)) {
        long double got = squroot(n);
        long double want = std::sqrt(static_cast<long double>(n));
        long double ulp = std::nextafter(want, std::numeric_limits<long double>::infinity()) - want;
        ASSERT_LE(std::fabs(got - want), ulp) << "n = " << n;
        long whole = static_cast<long>(std::floor(want));
        if (whole * whole != n) {
            ASSERT_TRUE(got > whole && got < whole + 1) << "n = " << n;
        }
    }
}

TEST(Dist, CoincidentPointsAreNeverWithinReach)
{
    long double d = dist(7, 9, 7, 9);
    EXPECT_TRUE(std::isnan(d));
    EXPECT_FALSE(d <= 100);
    EXPECT_FALSE(100 >= d);
}

TEST(Dist, ExactAndSymmetric)
{
    EXPECT_EQ(dist(0, 0, 3, 4), 5);
    EXPECT_TRUE(dist(0, 0, 3, 4) <= 5);  // touching counts as within reach
    long double r2 = dist(0, 0, 1, 1);
    long double sq2 = std::sqrt(2.0L);
    EXPECT_LE(std::fabs(r2 - sq2), std::nextafter(sq2, 2.0L) - sq2);
    int pts[][4] = {{0, 0, 1, 1}, {10, 300, 617, 2}, {-5, 8, 633, 471}, {320, 240, 321, 245}};
    for (const auto &p : pts)
        EXPECT_EQ(dist(p[0], p[1], p[2], p[3]), dist(p[2], p[3], p[0], p[1]));
}

// Whole points: within reach exactly when dx^2 + dy^2 <= limit^2.
TEST(Dist, ReachMatchesIntegerSquares)
{
    for (int dx = 0; dx <= 60; dx++)
        for (int dy = 0; dy <= 60; dy++) {
            if (dx == 0 && dy == 0)
                continue;
            for (int limit : {15, 29, 30, 44, 58}) {
                bool want = dx * dx + dy * dy <= limit * limit;
                ASSERT_EQ(dist(100, 100, 100 + dx, 100 + dy) <= limit, want)
                    << dx << "," << dy << " limit " << limit;
            }
        }
}
