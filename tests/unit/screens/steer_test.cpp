#include <gtest/gtest.h>

#include "screens/screens.h"
#include "headless.h"
#include "screens/play.h"
#include "screens/steer.h"

namespace {

const int BLACK = 16;
const int BLUE = 32;
const int GREEN = 48;
const int WALL = 12;

// A game on an all-black screen with every ball parked far from the line: blue
// balls 1 to n-1 active in the bottom-right corner area, unless a test moves them.
class Steer : public testing::Test {
protected:
    void SetUp() override
    {
        release_input();
        glolevel = 1;
        start_game(g, 0, game_picture());
        start_level(g);
        fill_picture(BLACK);
        for (int i = 0; i < g.n; i++)
            g.field[i].set_ball(1, 10, 15, 40 + 40 * i, 440, i == 0 ? GREEN : BLUE);
    }
    void TearDown() override
    {
        end_game(g);
        release_input();
    }
    void head(int x, int y, int dir)
    {
        g.hx = x;
        g.hy = y;
        g.dir = dir;
    }
    game g;
};

// Moves against the screen's limits on an all-black screen.
TEST_F(Steer, ScreenLimits)
{
    const struct { const char *what; int x, y, dir, outcome, x_after, y_after; } cases[] = {
        {"right onto 638", 637, 100, DIR_RIGHT, STEER_ON, 638, 100},
        {"right onto 639: ahead is off the screen", 638, 100, DIR_RIGHT, STEER_HIT, 639, 100},
        {"down onto 478", 100, 477, DIR_DOWN, STEER_ON, 100, 478},
        {"down onto 479", 100, 478, DIR_DOWN, STEER_HIT, 100, 479},
        {"left onto column 1", 2, 100, DIR_LEFT, STEER_ON, 1, 100},
        {"left onto column 0", 1, 100, DIR_LEFT, STEER_HIT, 0, 100},
        {"up onto row 1", 100, 2, DIR_UP, STEER_ON, 100, 1},
        {"up onto row 0", 100, 1, DIR_UP, STEER_HIT, 100, 0},
    };
    for (const auto &c : cases) {
        head(c.x, c.y, c.dir);
        EXPECT_EQ(steer(g), c.outcome) << c.what;
        EXPECT_EQ(g.hx, c.x_after) << c.what;
        EXPECT_EQ(g.hy, c.y_after) << c.what;
    }
}

TEST_F(Steer, ArrowKeysLaterTestWins)
{
    const struct { std::vector<int> held; int dir; } cases[] = {
        {{}, DIR_LEFT},  // none held: keeps its way
        {{KEY_UP}, DIR_UP},
        {{KEY_DOWN}, DIR_DOWN},
        {{KEY_RIGHT}, DIR_RIGHT},
        {{KEY_RIGHT, KEY_UP}, DIR_RIGHT},
        {{KEY_LEFT, KEY_DOWN}, DIR_LEFT},
        {{KEY_UP, KEY_DOWN}, DIR_DOWN},
        {{KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}, DIR_RIGHT},
        {{KEY_RIGHT}, DIR_RIGHT},  // the reverse of the way it goes is allowed
    };
    for (const auto &c : cases) {
        release_input();
        head(300, 300, DIR_LEFT);
        for (int k : c.held)
            key[k] = 1;
        EXPECT_EQ(steer(g), STEER_ON);
        EXPECT_EQ(g.dir, c.dir);
    }
}

TEST_F(Steer, OnlyThePixelAheadCounts)
{
    // A one-pixel wall across the way: turning onto it is no hit ...
    vline(game_picture(), 300, 0, 479, WALL);
    head(299, 200, DIR_UP);
    key[KEY_RIGHT] = 1;
    EXPECT_EQ(steer(g), STEER_ON);
    EXPECT_EQ(g.hx, 300);
    // ... but running into it is.
    release_input();
    head(298, 200, DIR_RIGHT);
    EXPECT_EQ(steer(g), STEER_HIT);
    // Green (the green ball) ahead is a hit like a wall; blue and black are open.
    const struct { int ahead, outcome; } cases[] = {{GREEN, STEER_HIT}, {WALL, STEER_HIT}, {0, STEER_HIT},
                                                     {BLACK, STEER_ON}, {BLUE, STEER_ON}};
    for (const auto &c : cases) {
        putpixel(game_picture(), 100, 98, c.ahead);
        head(100, 100, DIR_UP);
        EXPECT_EQ(steer(g), c.outcome) << "ahead " << c.ahead;
    }
}

// Reversing steps back onto the last pixel; the one two steps back is ahead, so a
// trail there is a hit, and the screen's black start point is not.
TEST_F(Steer, ReversalOntoTheTrail)
{
    putpixel(game_picture(), 200, 203, 77);
    head(200, 201, DIR_UP);
    key[KEY_DOWN] = 1;
    EXPECT_EQ(steer(g), STEER_HIT);
    head(200, 201, DIR_UP);
    putpixel(game_picture(), 200, 203, BLACK);
    EXPECT_EQ(steer(g), STEER_ON);
}

TEST_F(Steer, Collection)
{
    putpixel(game_picture(), 100, 98, BLUE);
    // Blue ahead with no ball in reach: nothing collected, play goes on.
    head(100, 100, DIR_UP);
    EXPECT_EQ(steer(g), STEER_ON);
    for (int i = 1; i < g.n; i++)
        EXPECT_EQ(g.field[i].active, 1);
    // Two balls reach the moved head (100, 99); one is centred exactly on it and
    // is not taken this frame; ball 0, green, is never taken.
    g.field[1].set_ball(1, 10, 15, 110, 99, BLUE);   // 10 away
    g.field[2].set_ball(1, 10, 15, 100, 114, BLUE);  // 15 away: touching counts
    g.field[3].set_ball(1, 10, 15, 100, 99, BLUE);   // centred on the head
    g.field[4].set_ball(1, 10, 15, 116, 99, BLUE);   // 16 away
    g.field[0].set_ball(1, 10, 20, 95, 99, GREEN);
    head(100, 100, DIR_UP);
    EXPECT_EQ(steer(g), STEER_ON);
    EXPECT_EQ(g.field[0].active, 1);
    EXPECT_EQ(g.field[1].active, 0);
    EXPECT_EQ(g.field[2].active, 0);
    EXPECT_EQ(g.field[3].active, 1);
    EXPECT_EQ(g.field[4].active, 1);
}

TEST_F(Steer, LastBlueBallClearsTheLevelAndOutsideTheLimitsNothingIsTaken)
{
    for (int i = 2; i < g.n; i++)
        g.field[i].active = 0;
    g.field[1].set_ball(1, 10, 15, 100, 1, BLUE);
    // Moving onto row 0 with blue ahead would be off the screen anyway: a hit, no collection.
    putpixel(game_picture(), 100, 0, BLUE);
    head(100, 1, DIR_UP);
    EXPECT_EQ(steer(g), STEER_HIT);
    EXPECT_EQ(g.field[1].active, 1);
    // Within the limits the same ball is taken and the level is cleared at once.
    putpixel(game_picture(), 100, 1, BLUE);
    head(100, 3, DIR_UP);
    EXPECT_EQ(steer(g), STEER_CLEARED);
    EXPECT_EQ(g.field[1].active, 0);
}

TEST_F(Steer, ClearedFrameNeitherMovesNorComposes)
{
    for (int i = 2; i < g.n; i++)
        g.field[i].active = 0;
    g.field[1].set_ball(1, 10, 15, 100, 90, BLUE);
    putpixel(game_picture(), 100, 98, BLUE);
    head(100, 100, DIR_UP);
    int ball0_x = g.field[0].x;
    EXPECT_EQ(play_frame(g), FRAME_CLEARED);
    EXPECT_EQ(g.field[0].x, ball0_x);
    EXPECT_EQ(getpixel(g.pic, 100, 99), BLACK) << "no trail pixel written";
    EXPECT_EQ(getpixel(game_picture(), 100, 98), BLUE) << "screen not recomposed";
}

// The trail colour takes three numbers, first as blue, second as green, third as
// red, each modulo 255, in every frame past the Escape test, hits included.
TEST_F(Steer, TrailColourFromThreeNumbers)
{
    const struct { int first, second, third; } cases[] = {
        {255 * 7 + 254, 0, 255 * 3}, {0, 255 * 1000 + 254, 0}, {0, 0, 254}, {254, 254, 254},
    };
    for (const auto &c : cases) {
        script_rand({c.first, c.second, c.third});
        reset_rand_calls();
        head(100, 100, DIR_UP);
        steer(g);
        EXPECT_EQ(rand_calls(), 3);
        EXPECT_EQ(g.trail, makecol(c.third % 255, c.second % 255, c.first % 255));
    }
    reset_rand_calls();
    head(100, 1, DIR_UP);
    EXPECT_EQ(steer(g), STEER_HIT);
    EXPECT_EQ(rand_calls(), 3);
}

// Replayed, the trail colour comes from the saved stream in the same order,
// hits included, and rand is never called.
TEST_F(Steer, ReplayedTrailColourFromTheSavedStream)
{
    generator saved, expected;
    seed_generator(saved, GEN_GLIBC, 2024);
    expected = saved;
    replay_draws(g.stream, saved);
    reset_rand_calls();
    for (int y : {100, 1}) {
        head(100, y, DIR_UP);
        steer(g);
        int first = generator_draw(expected), second = generator_draw(expected), third = generator_draw(expected);
        EXPECT_EQ(g.trail, makecol(third % 255, second % 255, first % 255)) << "row " << y;
    }
    EXPECT_EQ(rand_calls(), 0);
}

// A hit starts the same level over: new field from the running random sequence,
// fresh picture without the trail, the head home going up.
TEST_F(Steer, HitStartsTheSameLevelOver)
{
    glolevel = 4;
    start_level(g);
    head(320, 20, DIR_UP);
    putpixel(g.pic, 320, 21, 99);
    key[KEY_UP] = 1;  // still held: the start wait would end at once
    reset_rand_calls();
    fill_picture(WALL);
    EXPECT_EQ(play_frame(g), FRAME_HIT);
    start_level(g);
    EXPECT_EQ(glolevel, 4);
    EXPECT_EQ(srand_calls(), 0);
    EXPECT_GE(rand_calls(), 3 + 3 * g.n);
    EXPECT_EQ(getpixel(g.pic, 320, 21), BLACK);
    EXPECT_EQ(g.hx, 320);
    EXPECT_EQ(g.hy, 240);
    EXPECT_EQ(g.dir, DIR_UP);
    EXPECT_TRUE(start_keys_held());
}

}  // namespace

namespace {

// What a frame waits for: its delay; 100 ms more with both slow-motion keys; a
// hit waits one second and nothing else; a cleared level not at all.
TEST_F(Steer, FrameWaits)
{
    const struct { const char *what; std::vector<int> held; int y; bool clear; std::vector<unsigned> waits; } cases[] = {
        {"plain frame", {}, 100, false, {20}},
        {"slow motion", {KEY_S, KEY_L}, 100, false, {100, 20}},
        {"one slow key only", {KEY_S}, 100, false, {20}},
        {"slow motion into a hit", {KEY_S, KEY_L}, 1, false, {100, 1000}},
        {"hit", {}, 1, false, {1000}},
        {"level cleared", {}, 100, true, {}},
    };
    for (const auto &c : cases) {
        release_input();
        fill_picture(BLACK);
        for (int k : c.held)
            key[k] = 1;
        for (int i = 1; i < g.n; i++)
            g.field[i].set_ball(c.clear ? i == 1 : 1, 10, 15, 40 + 40 * i, 440, BLUE);
        if (c.clear) {
            g.field[1].set_ball(1, 10, 15, 100, c.y - 10, BLUE);
            putpixel(game_picture(), 100, c.y - 2, BLUE);
        }
        head(100, c.y, DIR_UP);
        reset_rests();
        play_frame(g);
        EXPECT_EQ(rests(), c.waits) << c.what;
    }
}

}  // namespace
