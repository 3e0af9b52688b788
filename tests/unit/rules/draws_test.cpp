#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sys_random.h"
#include "rules/draws.h"
#include "rules/field.h"
#include "headless.h"

namespace {

std::vector<int> draw_n(draws &stream, int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; i++)
        out.push_back(draw(stream));
    return out;
}

// The C library's rand for the length of a test.
struct real_rand {
    real_rand() { rand_from_c_library(true); }
    ~real_rand() { rand_from_c_library(false); }
};

}  // namespace

// Live, the stream is rand: one srand to seed, one rand a draw, its results
// handed on as they are, whatever the copy makes of them.
TEST(Draws, LiveIsRandCallForCall)
{
    draws stream;
    reset_rand_calls();
    seed_draws(stream, 31);
    EXPECT_EQ(srand_calls(), 1);
    script_rand({7, 0, 2147483647, 123456});
    EXPECT_EQ(draw_n(stream, 4), (std::vector<int>{7, 0, 2147483647, 123456}));
    EXPECT_EQ(rand_calls(), 4);
    EXPECT_EQ(srand_calls(), 1);
    EXPECT_EQ(stream.astray, 1) << "scripted numbers are not the copy's";
}

// astray tells whether rand is still the copy: not while every result is the
// one the copy drew, from the first result that is not, and for good.
TEST(Draws, AstrayFromTheFirstResultTheCopyDidNotDraw)
{
    generator expected;
    seed_generator(expected, sys_generator_kind(), 31);
    int a = generator_draw(expected), b = generator_draw(expected), c = generator_draw(expected);
    draws stream;
    seed_draws(stream, 31);
    script_rand({a, b, c + 1, generator_draw(expected)});
    draw_n(stream, 2);
    EXPECT_EQ(stream.astray, 0);
    EXPECT_EQ(draw(stream), c + 1);
    EXPECT_EQ(stream.astray, 1);
    draw(stream);
    EXPECT_EQ(stream.astray, 1) << "once astray, a matching draw does not undo it";
    seed_draws(stream, 31);
    EXPECT_EQ(stream.astray, 0) << "a new seed starts over";
}

// With the C library's own rand the copy keeps up over a long game; another
// caller of rand takes a number from the game's sequence, and that shows.
TEST(Draws, WithTheRealRandTheCopyKeepsUpUntilSomethingElseDraws)
{
    real_rand real;
    for (unsigned seed : {0u, 1u, 1700000000u, 4000000000u}) {
        draws stream;
        seed_draws(stream, seed);
        draw_n(stream, 100000);
        EXPECT_EQ(stream.astray, 0) << "seed " << seed;
        std::rand();
        draw(stream);
        EXPECT_EQ(stream.astray, 1) << "seed " << seed;
    }
}

// A replay picks the stream up from its state at a try's start and draws what
// the live game drew from there, without calling rand or srand.
TEST(Draws, ReplayDrawsWhatLiveDrewWithoutRand)
{
    real_rand real;
    draws live;
    seed_draws(live, 1700000123u);
    draw_n(live, 500);  // earlier tries
    generator saved = live.copy;
    std::vector<int> drawn = draw_n(live, 10000);
    ASSERT_EQ(live.astray, 0);

    draws replay;
    replay_draws(replay, saved);
    reset_rand_calls();
    EXPECT_EQ(draw_n(replay, 10000), drawn);
    EXPECT_EQ(rand_calls(), 0);
    EXPECT_EQ(srand_calls(), 0);
    EXPECT_EQ(replay.replaying, 1);
    EXPECT_EQ(replay.astray, 0);
}

// The same through the field's set-up, as a level start is replayed.
TEST(Draws, ReplayedFieldIsTheLiveField)
{
    real_rand real;
    draws live;
    seed_draws(live, 424242);
    draw_n(live, 3 * 7);  // seven frames of trail colour
    generator saved = live.copy;
    std::vector<ball> a(20), b(20);
    setup_field(a.data(), 20, 32, 48, live);
    draws replay;
    replay_draws(replay, saved);
    reset_rand_calls();
    setup_field(b.data(), 20, 32, 48, replay);
    EXPECT_EQ(rand_calls(), 0);
    for (int i = 0; i < 20; i++) {
        EXPECT_EQ(a[i].x, b[i].x) << i;
        EXPECT_EQ(a[i].y, b[i].y) << i;
        EXPECT_EQ(a[i].radius, b[i].radius) << i;
        EXPECT_EQ(a[i].color, b[i].color) << i;
    }
}
