#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rules/field.h"
#include "headless.h"

namespace {
const int BLUE = 32;
const int GREEN = 48;

// Scripted results for a first-draw ball at (x, y) with radius r.
void draw_of(std::vector<int> &out, int x, int y, int r)
{
    out.push_back(y - 30);
    out.push_back(x - 30);
    out.push_back(r - 15);
}
}  // namespace

TEST(Field, EveryFieldIsSeparatedOnScreenAndReady)
{
    for (int n : {10, 15, 20}) {
        for (unsigned seed : {1u, 7u, 12345u, 99999u}) {
            draws stream;
            seed_draws(stream, seed);
            std::vector<ball> f(n);
            setup_field(f.data(), n, BLUE, GREEN, stream);
            for (int i = 0; i < n; i++) {
                const ball &b = f[i];
                EXPECT_EQ(b.active, 1);
                EXPECT_EQ(b.xspeed, 5);
                EXPECT_EQ(b.yspeed, 5);
                EXPECT_EQ(b.color, i == 0 ? GREEN : BLUE);
                EXPECT_GE(b.radius, 15);
                EXPECT_LE(b.radius, 29);
                EXPECT_GE(b.x - b.radius, 1);
                EXPECT_LE(b.x + b.radius, 638);
                EXPECT_GE(b.y - b.radius, 1);
                EXPECT_LE(b.y + b.radius, 478);
                for (int j = 0; j < i; j++) {
                    long dx = b.x - f[j].x, dy = b.y - f[j].y, reach = b.radius + f[j].radius;
                    EXPECT_GT(dx * dx + dy * dy, reach * reach) << "n " << n << " seed " << seed << ": " << i << ", " << j;
                }
            }
        }
    }
}

TEST(Field, SameSeedSameField)
{
    std::vector<ball> a(20), b(20);
    draws first, second;
    seed_draws(first, 4242);
    setup_field(a.data(), 20, BLUE, GREEN, first);
    seed_draws(second, 4242);
    setup_field(b.data(), 20, BLUE, GREEN, second);
    for (int i = 0; i < 20; i++) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].radius, b[i].radius);
    }
}

// Scripted draws: balls 0 and 1 share a centre, which is NaN apart and so no
// overlap; ball 2 touches ball 1 exactly (distance 40 = 20 + 20), so ball 1, the one
// being scanned, is re-placed at radius 15. rand is called 3N times plus 2 per
// re-placement, and no more.
TEST(Field, TouchingBallIsReplacedCoincidentCentreIsNot)
{
    std::vector<int> script;
    draw_of(script, 100, 100, 16);
    draw_of(script, 100, 100, 20);
    draw_of(script, 140, 100, 20);
    script.push_back(400 - 30);  // re-placement of ball 1: y, then x
    script.push_back(300 - 30);
    draws stream;
    seed_draws(stream, 1);
    script_rand(script);
    reset_rand_calls();
    std::vector<ball> f(3);
    setup_field(f.data(), 3, BLUE, GREEN, stream);
    EXPECT_EQ(rand_calls(), 3 * 3 + 2);
    EXPECT_EQ(f[0].x, 100);
    EXPECT_EQ(f[0].y, 100);
    EXPECT_EQ(f[0].radius, 16);
    EXPECT_EQ(f[1].x, 300);
    EXPECT_EQ(f[1].y, 400);
    EXPECT_EQ(f[1].radius, 15);
    EXPECT_EQ(f[2].x, 140);
    EXPECT_EQ(f[2].radius, 20);
    EXPECT_EQ(f[0].color, GREEN);
    EXPECT_EQ(f[1].color, BLUE);
}

// One unit farther apart than touching: nothing is re-placed and the drawn radius stays.
TEST(Field, BallsJustApartKeepTheirDraw)
{
    std::vector<int> script;
    draw_of(script, 100, 100, 20);
    draw_of(script, 141, 100, 20);
    draws stream;
    seed_draws(stream, 1);
    script_rand(script);
    reset_rand_calls();
    std::vector<ball> f(2);
    setup_field(f.data(), 2, BLUE, GREEN, stream);
    EXPECT_EQ(rand_calls(), 6);
    EXPECT_EQ(f[1].x, 141);
    EXPECT_EQ(f[1].radius, 20);
}
