// The web build's geometry (src/rules/geometry.cpp with its Newton steps in double)
// against the desktop's (x87 extended precision), over every squared distance
// between two points of the screen. Play only compares a distance with a whole
// number or tests it for NaN, so equal ceilings mean equal play.
#include <gtest/gtest.h>

#include <cmath>

#include "rules/geometry.h"

// The same source again, built as the web build builds it.
#define CATCHLINE_GEOMETRY_IN_DOUBLE
namespace web {
#include "rules/geometry.cpp"
}
#undef CATCHLINE_GEOMETRY_IN_DOUBLE

TEST(WebMath, EverySquaredDistanceOnTheScreenComparesAsOnTheDesktop)
{
    const long largest = 640L * 640 + 480L * 480;
    for (long n = 0; n <= largest; n++) {
        long double desktop = squroot(n);
        long double page = web::squroot(n);
        ASSERT_EQ(std::isnan(desktop), std::isnan(page)) << "n = " << n;
        if (!std::isnan(desktop)) {
            ASSERT_EQ(std::ceil(desktop), std::ceil(page)) << "n = " << n;
        }
    }
}

// dist takes its own way to the root on the web (the squares in double): every
// offset between two points of the screen, one way round.
TEST(WebMath, EveryOffsetOnTheScreenGivesTheSameDistance)
{
    for (int dx = 0; dx < 640; dx++) {
        for (int dy = 0; dy < 480; dy++) {
            long double desktop = dist(100 + dx, 7 + dy, 100, 7);
            long double page = web::dist(100 + dx, 7 + dy, 100, 7);
            ASSERT_EQ(std::isnan(desktop), std::isnan(page)) << dx << ", " << dy;
            if (!std::isnan(desktop)) {
                ASSERT_EQ(std::ceil(desktop), std::ceil(page)) << dx << ", " << dy;
            }
        }
    }
}

TEST(WebMath, InsideKeepsItsEdges)
{
    for (int x = 20; x <= 30; x++)
        for (int y = 115; y <= 125; y++)
            ASSERT_EQ(web::inside(x, y, 25, 165, 121, 198), inside(x, y, 25, 165, 121, 198)) << x << ", " << y;
}
