#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <cstdlib>
#include <cstring>
#include <string>

#include "headless.h"
#include "program/inputwatch.h"
#include "program/quit.h"
#include "rules/field.h"
#include "screens/idlepause.h"
#include "screens/play.h"
#include "screens/playgame.h"
#include "screens/screenart.h"
#include "screens/screens.h"

namespace {

const int WHITE = 15;
const int UNTOUCHED = 77;

class Play : public testing::Test {
protected:
    void SetUp() override
    {
        release_input();
        glolevel = 1;
    }
    void TearDown() override
    {
        release_input();
        glolevel = 1;
    }
    // Ball i's disc covers (x, y).
    static bool covered(const game &g, int x, int y)
    {
        for (int i = 0; i < g.n; i++) {
            long dx = x - g.field[i].x, dy = y - g.field[i].y;
            if (dx * dx + dy * dy <= (g.field[i].radius + 1L) * (g.field[i].radius + 1L))
                return true;
        }
        return false;
    }
};

TEST_F(Play, NoGameTouchesNothing)
{
    fill_picture(UNTOUCHED);
    glolevel = 5;
    reset_rand_calls();
    play_game(NO_GAME);
    EXPECT_EQ(glolevel, 5);
    EXPECT_EQ(srand_calls(), 0);
    EXPECT_EQ(rand_calls(), 0);
    EXPECT_EQ(count_in_rows(game_picture(), 0, 479, UNTOUCHED), 640 * 480);
}

// Escape held as the start wait begins: the game ends before any frame, so the
// level start's drawing, level code included, is still on the screen.
TEST_F(Play, EscapeAtTheStartWaitEndsBeforeAnyFrame)
{
    glolevel = 5;
    key[KEY_ESC] = 1;
    reset_rand_calls();
    play_game(2);
    EXPECT_EQ(glolevel, 5);
    EXPECT_EQ(srand_calls(), 1);
    EXPECT_GE(rand_calls(), 3 * 20);
    EXPECT_EQ((rand_calls() - 3 * 20) % 2, 0) << "only the field set-up drew numbers, no trail colour";
    EXPECT_GT(count_in_rows(game_picture(), 280, 299, WHITE), 20) << "level code still shown";
}

// The level start's drawing, over several random fields: the code is drawn last,
// over the balls; everything that is neither a ball nor the code nor the start
// pixel is the level picture.
TEST_F(Play, LevelStartDrawsPictureBallsStartPixelAndCode)
{
    for (int level : {1, 2, 9, 15}) {
        for (unsigned seed = 1; seed <= 6; seed++) {
            SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
            game g;
            start_game(g, 1, game_picture());
            seed_draws(g.stream, seed);
            glolevel = level;
            start_level(g);
            ASSERT_EQ(g.n, 15);
            EXPECT_EQ(g.delay, 10);
            EXPECT_EQ(g.hx, 320);
            EXPECT_EQ(g.hy, 240);
            EXPECT_EQ(g.dir, DIR_UP);
            auto code_at = [&](int x, int y) {
                return y >= 280 && y < 300 && getpixel(game_picture(), x, y) == WHITE && getpixel(g.pic, x, y) != WHITE;
            };
            for (int i = 0; i < g.n; i++) {
                const ball &b = g.field[i];
                if (!code_at(b.x, b.y)) {
                    EXPECT_EQ(getpixel(game_picture(), b.x, b.y), i == 0 ? g.green : g.blue) << "ball " << i;
                }
            }
            if (!covered(g, 320, 240)) {
                EXPECT_EQ(getpixel(game_picture(), 320, 240), g.green);
            }
            int code_pixels = 0, stray = 0;
            for (int y = 0; y < 480; y++)
                for (int x = 0; x < 640; x++) {
                    if (code_at(x, y))
                        code_pixels++;
                    else if (!covered(g, x, y) && !(x == 320 && y == 240))
                        stray += getpixel(game_picture(), x, y) != getpixel(g.pic, x, y);
                }
            EXPECT_EQ(stray, 0) << "the rest is the level picture";
            if (level == 1) {
                EXPECT_EQ(code_pixels, 0);
            } else {
                EXPECT_GT(code_pixels, 40);
            }
            end_game(g);
        }
    }
}

TEST_F(Play, DifficultySetsFieldAndPace)
{
    const struct { int difficulty, n, delay; } cases[] = {{0, 10, 20}, {1, 15, 10}, {2, 20, 2}};
    for (const auto &c : cases) {
        game g;
        start_game(g, c.difficulty, game_picture());
        start_level(g);
        EXPECT_EQ(g.n, c.n);
        EXPECT_EQ(static_cast<int>(g.field.size()), c.n);
        EXPECT_EQ(g.delay, c.delay);
        end_game(g);
    }
}

TEST_F(Play, ComposedFrameHasTheTrailAndOnlyActiveBalls)
{
    game g;
    start_game(g, 0, game_picture());
    seed_draws(g.stream, 3);  // a fixed field: the trail pixel lies on no ball's centre
    glolevel = 3;
    start_level(g);
    g.field[4].active = 0;
    g.hx = 320;
    g.hy = 239;
    g.trail = 99;
    compose_frame(g);
    EXPECT_EQ(getpixel(g.pic, 320, 239), 99);
    EXPECT_EQ(getpixel(game_picture(), 320, 240), covered(g, 320, 240) ? getpixel(game_picture(), 320, 240) : getpixel(g.pic, 320, 240))
        << "the start pixel exists only in the level start's drawing";
    BITMAP *fresh = levpic(3);
    const ball &gone = g.field[4];
    EXPECT_EQ(getpixel(game_picture(), gone.x, gone.y), getpixel(fresh, gone.x, gone.y)) << "collected ball not drawn";
    for (int i = 0; i < g.n; i++)
        if (i != 4) {
            EXPECT_EQ(getpixel(game_picture(), g.field[i].x, g.field[i].y), g.field[i].color);
        }
    EXPECT_EQ(count_in_rows(game_picture(), 280, 299, WHITE), count_in_rows(g.back, 280, 299, WHITE)) << "code gone";
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 5)
            ASSERT_EQ(getpixel(game_picture(), x, y), getpixel(g.back, x, y));
    destroy_bitmap(fresh);
    end_game(g);
}

TEST_F(Play, EscapeIsTestedFirstInAFrame)
{
    game g;
    start_game(g, 0, game_picture());
    start_level(g);
    key[KEY_ESC] = 1;
    reset_rand_calls();
    EXPECT_EQ(play_frame(g), FRAME_QUIT);
    EXPECT_EQ(rand_calls(), 0);
    EXPECT_EQ(g.hy, 240);
    end_game(g);
}

// P and Pause pause play, as the window going to the background does: no frame
// runs, no random draw, no move, no drawing, no wait. A key shorter than a frame
// counts (the keyboard callback sees it), and P held does not pause again.
TEST_F(Play, PauseRunsNoFrame)
{
    watch_input_and_focus();
    struct {
        const char *what;
        int key;  // pressed through the keyboard callback, or 0 for the focus
    } cases[] = {{"P", KEY_P}, {"Pause", KEY_PAUSE}, {"another window", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        game g;
        start_game(g, 0, game_picture());
        seed_draws(g.stream, 3);
        start_level(g);
        std::vector<ball> before = g.field;
        key[KEY_LEFT] = 1;
        if (c.key) {
            keyboard_lowlevel_callback(c.key);
            keyboard_lowlevel_callback(c.key | 0x80);
        } else {
            window_switched_out();
        }
        fill_picture(UNTOUCHED);
        reset_rests();
        reset_rand_calls();
        EXPECT_EQ(play_frame(g), FRAME_PAUSED);
        EXPECT_EQ(rand_calls(), 0);
        EXPECT_TRUE(rests().empty());
        EXPECT_EQ(g.hx, 320);
        EXPECT_EQ(g.hy, 240);
        EXPECT_EQ(g.field[0].x, before[0].x);
        EXPECT_EQ(count_in_rows(game_picture(), 0, 479, UNTOUCHED), 640 * 480);
        key[KEY_ESC] = 1;
        EXPECT_EQ(play_frame(g), FRAME_QUIT) << "Escape is still tested first";
        key[KEY_ESC] = 0;
        window_switched_in();
        fill_picture(g.black);
        EXPECT_EQ(play_frame(g), FRAME_ON) << "a key press pauses once";
        EXPECT_EQ(g.hx, 319) << "the frame that was paused runs now";
        EXPECT_EQ(rand_calls(), 3);
        EXPECT_EQ(rests(), std::vector<unsigned>{20u});
        end_game(g);
        release_input();
    }
}

// A paused game waits for an arrow key, however long, and the focus coming back
// does not resume it; meanwhile nothing is drawn into the picture and nothing
// waits in rest or draws a random number.
TEST_F(Play, OnlyAnArrowResumes)
{
    game g;
    start_game(g, 0, game_picture());
    start_level(g);
    window_switched_out();
    fill_picture(UNTOUCHED);
    reset_rests();
    reset_rand_calls();
    std::atomic<bool> over{false};
    std::thread paused([&] {
        pause_game(g);
        over = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    window_switched_in();
    key[KEY_P] = key[KEY_ENTER] = key[KEY_SPACE] = 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(over) << "resumed without an arrow";
    key[KEY_UP] = 1;
    paused.join();
    EXPECT_TRUE(over);
    EXPECT_EQ(rand_calls(), 0);
    EXPECT_TRUE(rests().empty());
    EXPECT_EQ(count_in_rows(game_picture(), 0, 479, UNTOUCHED), 640 * 480) << "the picture is left alone";
    end_game(g);
}

// For a fixed seed, a game paused for a while and resumed draws exactly the
// frames of the same game never paused.
TEST_F(Play, ResumedGameFollowsAsIfNeverPaused)
{
    auto play = [&](bool pause, std::vector<int> &picture, std::vector<int> &heads) {
        game g;
        start_game(g, 1, game_picture());
        seed_draws(g.stream, 11);
        start_level(g);
        key[KEY_LEFT] = 1;
        for (int frame = 0; frame < 60; frame++) {
            if (pause && frame == 20) {
                window_switched_out();
                for (int i = 0; i < 3; i++)
                    EXPECT_EQ(play_frame(g), FRAME_PAUSED);
                window_switched_in();
                pause_game(g);  // the arrow is held: resumes at once
            }
            ASSERT_EQ(play_frame(g), FRAME_ON) << "frame " << frame;
            heads.push_back(g.hx);
        }
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                picture.push_back(getpixel(game_picture(), x, y));
        end_game(g);
        key[KEY_LEFT] = 0;
    };
    std::vector<int> straight, paused, straight_heads, paused_heads;
    reset_rand_calls();
    play(false, straight, straight_heads);
    long calls = rand_calls();
    reset_rand_calls();
    play(true, paused, paused_heads);
    EXPECT_EQ(rand_calls(), calls) << "the pause drew no random number";
    EXPECT_EQ(paused_heads, straight_heads);
    EXPECT_TRUE(paused == straight) << "the last frame differs";
}

// Each frame redraws only around the balls and the trail, yet every frame of
// a game (steering about, balls collected, hits and level restarts) equals the
// whole frame drawn afresh: the level picture with the trail, then the active
// balls in order; and the back buffer holds the same.
TEST_F(Play, EveryFrameEqualsTheWholeFrameDrawnAfresh)
{
    const int arrows[] = {KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN};
    game g;
    start_game(g, 2, game_picture());
    seed_draws(g.stream, 5);
    start_level(g);
    BITMAP *whole = create_bitmap(640, 480);
    int hits = 0;
    int collected = 0;
    for (int frame = 0; frame < 1500; frame++) {
        key[arrows[frame / 37 % 4]] = 1;
        int outcome = play_frame(g);
        key[arrows[frame / 37 % 4]] = 0;
        if (outcome != FRAME_ON) {
            hits += outcome == FRAME_HIT;
            start_level(g);
            continue;
        }
        blit(g.pic, whole, 0, 0, 0, 0, 640, 480);
        for (int i = 0; i < g.n; i++)
            if (g.field[i].active == 1)
                circlefill(whole, g.field[i].x, g.field[i].y, g.field[i].radius, g.field[i].color);
        for (int i = 1; i < g.n; i++)
            collected += g.field[i].active != 1;
        for (BITMAP *b : {game_picture(), g.back})
            for (int y = 0; y < 480; y++)
                ASSERT_EQ(std::memcmp(whole->line[y], b->line[y], 640), 0) << "frame " << frame << ", row " << y;
    }
    EXPECT_GT(hits, 2) << "levels started over";
    EXPECT_GT(collected, 0) << "some balls collected";
    destroy_bitmap(whole);
    end_game(g);
}

TEST_F(Play, LevelEndLeadsOnAndTheWinnerScreenWaitsForEnter)
{
    game g;
    start_game(g, 0, game_picture());
    glolevel = 14;
    EXPECT_EQ(end_level(g), 0);
    EXPECT_EQ(glolevel, 15);
    fill_picture(UNTOUCHED);
    key[KEY_ENTER] = 1;
    EXPECT_EQ(end_level(g), 1);
    EXPECT_EQ(glolevel, 1);
    EXPECT_GT(count_in_rows(game_picture(), 240, 259, g.green), 100);
    EXPECT_EQ(count_in_rows(game_picture(), 0, 479, 0) + count_in_rows(game_picture(), 0, 479, g.green), 640 * 480);
    glolevel = 1;
    start_level(g);
    end_game(g);
}

// A try's game time is its frames of play times the frame's wait: a pause adds
// nothing. The next start wait shows the clear once.
TEST_F(Play, ATryIsTimedByItsFramesOfPlay)
{
    watch_input_and_focus();
    game g;
    start_game(g, 0, game_picture());
    seed_draws(g.stream, 3);
    start_level(g);
    begin_try(g);
    key[KEY_LEFT] = 1;
    for (int f = 0; f < 5; f++)
        ASSERT_EQ(play_frame(g), FRAME_ON) << "frame " << f;
    keyboard_lowlevel_callback(KEY_P);
    keyboard_lowlevel_callback(KEY_P | 0x80);
    ASSERT_EQ(play_frame(g), FRAME_PAUSED);
    ASSERT_EQ(play_frame(g), FRAME_ON);
    end_try(g, END_CLEARED);
    EXPECT_EQ(g.clear_ms, 6 * 20);
    EXPECT_EQ(g.run_ms, 6 * 20);
    std::vector<std::string> lines = start_wait_lines(g);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("TIME 0.12", 0), 0u) << lines[0];
    for (const std::string &l : start_wait_lines(g))
        EXPECT_NE(l.rfind("TIME", 0), 0u) << "the clear shows once: " << l;
    end_try(g, END_HIT);
    EXPECT_EQ(g.run_ms, 6 * 20) << "no try under way, nothing folded";
    end_game(g);
    release_input();
}

// The winner screen shows a whole run only for a game begun at level 1.
TEST_F(Play, OnlyAGameFromLevelOneIsAWholeRun)
{
    for (int from : {1, 7}) {
        SCOPED_TRACE(from);
        glolevel = from;
        game g;
        start_game(g, 1, game_picture());
        g.run_ms = 600000;
        g.run_hits = 4;
        bool run_shown = false;
        for (const std::string &l : winner_lines(g))
            run_shown = run_shown || l.rfind("RUN 10:00.00", 0) == 0;
        EXPECT_EQ(run_shown, from == 1);
        glolevel = 1;
        start_level(g);
        end_game(g);
    }
}

// Only Enter ends the winner screen: with Escape and every arrow held it keeps
// waiting until Enter comes.
TEST_F(Play, WinnerScreenIgnoresEveryKeyButEnter)
{
    game g;
    start_game(g, 0, game_picture());
    glolevel = 15;
    key[KEY_ESC] = key[KEY_UP] = key[KEY_DOWN] = key[KEY_LEFT] = key[KEY_RIGHT] = 1;
    reset_rests();
    std::atomic<bool> over{false};
    std::thread winner([&] {
        end_level(g);
        over = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(over) << "returned without Enter";
    EXPECT_EQ(glolevel, 15);
    // Alt+Enter switches full screen; it does not leave the winner screen.
    key[KEY_ALT] = key[KEY_ENTER] = 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(over) << "returned on Alt+Enter";
    key[KEY_ALT] = 0;
    winner.join();
    EXPECT_TRUE(over);
    EXPECT_EQ(glolevel, 1);
    EXPECT_TRUE(rests().empty()) << "the wait sleeps in its own pause, not in rest";
    end_game(g);
}

TEST_F(Play, LevelPictures)
{
    for (int level : {0, 16, -1, 100})
        EXPECT_EQ(levpic(level), nullptr) << level;
    for (int level = 1; level <= 15; level++) {
        BITMAP *pic = levpic(level);
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->w, 640);
        EXPECT_EQ(pic->h, 480);
        destroy_bitmap(pic);
    }
}

// Soak: thousands of level starts, each ended by a hit, over all fifteen levels.
// The heap does not grow from the 100th attempt to the 2000th: one level picture
// is held at a time, and nothing else piles up. (Leaks at the end are the
// sanitizer build's part.)
TEST_F(Play, SoakOfLevelStartsAndHits)
{
    game g;
    start_game(g, 2, game_picture());
    size_t before = 0;
    for (int i = 0; i < 2000; i++) {
        if (i == 100)
            before = mallinfo2().uordblks;
        glolevel = 1 + i % 15;
        start_level(g);
        g.hy = 1;  // the next move runs off the top of the screen
        ASSERT_EQ(play_frame(g), FRAME_HIT) << "attempt " << i;
    }
    size_t after = mallinfo2().uordblks;
    if (before != 0) {
        EXPECT_LT(after, before + 640 * 480) << "grew by " << after - before << " bytes";
    }
    end_game(g);
    EXPECT_EQ(g.pic, nullptr);
    EXPECT_EQ(g.back, nullptr);
    EXPECT_EQ(g.font, nullptr);
}

}  // namespace
