// A paused game goes on only with a direction pressed after the pause began:
// one held as P (or a pad's Start) came is still the player's steering.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "headless.h"
#include "program/inputwatch.h"
#include "program/quit.h"
#include "screens/play.h"
#include "screens/screens.h"

namespace {

class Pause : public testing::Test {
protected:
    void SetUp() override
    {
        release_input();
        glolevel = 1;
        watch_input_and_focus();
    }
    void TearDown() override
    {
        release_input();
        glolevel = 1;
    }
};

// What the player does while paused, and whether the game may go on after it.
struct step {
    int key;
    int down;
    bool over;
};

const int BY_FOCUS = 0;  // the pause came from another window, not from a key

TEST_F(Pause, OnlyADirectionPressedAfterThePauseBeganGoesOn)
{
    const struct {
        const char *what;
        std::vector<int> held;  // as the pause comes
        int pause_key;          // P, Pause or BY_FOCUS
        std::vector<step> steps;
    } cases[] = {
        {"Left held as P comes, held on", {KEY_LEFT}, KEY_P, {{KEY_LEFT, 1, false}, {KEY_LEFT, 1, false}}},
        {"Left held as P comes, let go, pressed anew",
         {KEY_LEFT},
         KEY_P,
         {{KEY_LEFT, 0, false}, {KEY_LEFT, 1, true}}},
        {"Left held as Pause comes, Up pressed while Left is held", {KEY_LEFT}, KEY_PAUSE, {{KEY_UP, 1, true}}},
        {"Left and Up held as P comes: Up let go and pressed anew, Left held throughout",
         {KEY_LEFT, KEY_UP},
         KEY_P,
         {{KEY_UP, 0, false}, {KEY_UP, 1, true}}},
        {"Left and Up held as P comes: Left let go, Up held on",
         {KEY_LEFT, KEY_UP},
         KEY_P,
         {{KEY_LEFT, 0, false}, {KEY_ENTER, 1, false}}},
        {"Left held as P comes, Escape leaves", {KEY_LEFT}, KEY_P, {{KEY_ESC, 1, true}}},
        {"nothing held as P comes, Right pressed", {}, KEY_P, {{KEY_SPACE, 1, false}, {KEY_RIGHT, 1, true}}},
        // Allegro lets go of every key as the window loses the focus: an arrow
        // held on return was pressed after the pause began.
        {"another window, Left held on return", {KEY_LEFT}, BY_FOCUS, {{KEY_LEFT, 1, true}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        game g;
        start_game(g, 0, game_picture());
        seed_draws(g.stream, 3);
        start_level(g);
        for (int k : c.held)
            key[k] = 1;
        if (c.pause_key == BY_FOCUS) {
            window_switched_out();
        } else {
            keyboard_lowlevel_callback(c.pause_key);
            keyboard_lowlevel_callback(c.pause_key | 0x80);
        }
        ASSERT_EQ(play_frame(g), FRAME_PAUSED);
        window_switched_in();
        EXPECT_EQ(pause_over(g), c.pause_key == BY_FOCUS) << "as the pause begins";
        for (const step &s : c.steps) {
            key[s.key] = static_cast<char>(s.down);
            EXPECT_EQ(pause_over(g), s.over) << "key " << s.key << (s.down ? " down" : " up");
        }
        end_game(g);
        release_input();
    }
}

// Unchanged: the level's start wait ends with an arrow that was already held,
// and a pause with nothing held goes on as soon as an arrow is.
TEST_F(Pause, TheStartWaitTakesAHeldArrow)
{
    game g;
    start_game(g, 0, game_picture());
    start_level(g);
    key[KEY_LEFT] = 1;
    EXPECT_TRUE(start_keys_held());
    EXPECT_TRUE(pause_over(g)) << "no direction was held as this game paused";
    end_game(g);
}

}  // namespace
