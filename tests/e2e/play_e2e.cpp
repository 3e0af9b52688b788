// Games in the real window: level 1 is open floor, so only the screen's edge,
// the trail and the green ball can stop the line there.
#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <thread>

#include "harness.h"

namespace {

const int balls[] = {10, 15, 20};  // by difficulty

// Level 1 as a level start draws it: open floor with n balls of radius 15 to 29
// that do not overlap, one of them green.
bool level_one_start(const shot &s, int n)
{
    const double small = 3.14159 * 15 * 15, big = 3.14159 * 29 * 29;
    int blue = count_colour(s, rgb{0, 0, 255});
    int green = count_colour(s, rgb{0, 255, 0});
    // After a try the window shows the level's records in a box at the bottom
    // (black, its frame and words white), over the picture only there.
    int records_box = count_colour(s, rgb{255, 255, 255}, 0, 400, 639, 471);
    return blue > 0.95 * (n - 1) * small && blue < 1.05 * (n - 1) * big && green > 0.9 * small &&
           count_colour(s, rgb{0, 0, 0}) + blue + green + records_box > 640 * 480 - 200;
}

class Games : public GameWindow {
protected:
    // From a fresh start to the start wait of level 1 at difficulty d.
    void start_game(int d)
    {
        open_main_menu();
        menu_to_level(d);
        int n = balls[d];
        ASSERT_TRUE(wait_shot([n](const shot &s) { return level_one_start(s, n); }, 10))
            << "level 1 with " << n << " balls";
    }
    // The level start draws on the screen piece by piece (picture, balls, code):
    // wait until the picture has stopped changing.
    shot settle()
    {
        shot s;
        wait_still(s, 0.1, 5);
        return s;
    }
    void back_to_main_menu()
    {
        ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }))
            << "Escape leads back to the main menu";
        press_close_button();
        EXPECT_EQ(wait_exit(5), 0);
    }
};

TEST_F(Games, EachDifficultyStartsLevelOneAndPlays)
{
    for (int d = 0; d < 3; d++) {
        SCOPED_TRACE("difficulty " + std::to_string(d));
        start_game(d);
        shot still = settle();
        // The start wait draws nothing until an arrow key is held.
        EXPECT_FALSE(wait_shot([&](const shot &s) { return differing(s, still) > 0; }, 0.3));
        EXPECT_TRUE(hold_key_until("Left", [&](const shot &s) { return differing(s, still) > 1000; }))
            << "the balls move once play begins";
        back_to_main_menu();
        TearDown();
        SetUp();
    }
}

// Straight up from the start the line meets the top edge: the level starts over
// with a clean picture, waiting for an arrow key. A ball in the line's way
// first is chance, not the edge: the line sets off again, up to three rounds.
TEST_F(Games, HittingTheEdgeStartsTheLevelOver)
{
    start_game(2);
    int longest = 0;
    shot best;  // the frame with the longest trail, for the README
    for (int round = 0; round < 3 && longest <= 20; round++) {
        ASSERT_TRUE(hold_key_until("Up", [](const shot &s) { return trail_in_column(s, 200, 238) > 10; }))
            << "the trail grows upwards";
        longest = 0;
        bool restarted = wait_shot([&](const shot &s) {
            int t = trail_in_column(s, 1, 238);
            if (t > longest) {
                longest = t;
                best = s;
            }
            return t == 0 && level_one_start(s, 20);
        }, 15);
        ASSERT_TRUE(restarted) << "longest trail seen: " << longest;
    }
    ASSERT_GT(longest, 20) << "the line ran into a ball three times";
    keep_shot(best, "play");
    shot start = settle();
    EXPECT_FALSE(wait_shot([&](const shot &s) { return differing(s, start) > 0; }, 0.3))
        << "waiting for an arrow key again";
    back_to_main_menu();
}

// Holding a level's code at the difficulty menu starts the game at that level.
TEST_F(Games, LevelCodeStartsTheGameThere)
{
    open_main_menu();
    choose(MAIN_SHEET, 1, 90, 160);
    ASSERT_TRUE(wait_quadrant(DIFI_SHEET, 0, 0));
    xdo("keydown t keydown o keydown f");
    choose(DIFI_SHEET, 2, difficulty_points[1].x, difficulty_points[1].y);
    std::string level12 = root + "/art/l12.bmp";
    bool shown = wait_shot([&](const shot &s) { return match(s, level12, 0, 0) > 0.85; }, 10);
    xdo("keyup t keyup o keyup f");
    ASSERT_TRUE(shown) << "level 12's picture";
    // The code is written only on the level start's drawing; the first frame
    // replaces it.
    auto code_white = [](const shot &s) { return count_colour(s, shown_colour(15), 290, 278, 350, 298); };
    EXPECT_GT(code_white(settle()), 30) << "the level code under the start";
    ASSERT_TRUE(hold_key_until("Up", [&](const shot &s) { return code_white(s) == 0; }));
    keep_shot(grab(), "level12");
    back_to_main_menu();
}

// Trail pixels above row 230: the line has gone up (turned, or straight up
// from the start after a hit).
int trail_turned_up(const shot &s)
{
    int n = 0;
    for (int y = 1; y < 230; y++)
        for (int x = 1; x < 639; x++)
            n += is_trail(s.at(x, y));
    return n;
}

class Pauses : public Games {
protected:
    // Gets the line running left at EASY and pauses it with pause().
    bool pause_in_play(const std::function<void()> &pause) { return pause_running_left(310, pause); }
    // An arrow ends the pause: the balls are blue again and the picture moves.
    void resume_with(const std::string &arrow)
    {
        shot paused = grab();
        EXPECT_TRUE(hold_key_until(arrow, [&](const shot &s) {
            return count_colour(s, rgb{0, 0, 255}) > 5000 && differing(s, paused) > 1000;
        })) << arrow << " resumes the game";
        shot resumed = grab();
        EXPECT_TRUE(wait_shot([&](const shot &s) { return differing(s, resumed) > 0; }, 2)) << "and it plays on";
    }
};

TEST_F(Pauses, PFreezesThePictureUnderWordsAndAnArrowResumes)
{
    start_game(0);
    ASSERT_TRUE(pause_in_play([&] { xdo("key p"); })) << "P pauses";
    shot still;
    EXPECT_TRUE(wait_still(still, 1.0, 5)) << "two shots a second apart are equal";
    EXPECT_TRUE(paused_look(still));
    keep_shot(still, "paused");
    resume_with("Left");
    back_to_main_menu();
}

// Another window taking the focus pauses the game; the focus coming back does
// not resume it, only an arrow does.
TEST_F(Pauses, FocusLossPausesAndOnlyAnArrowResumes)
{
    unsigned long logo = open_other_window();
    ASSERT_NE(logo, 0u);
    start_game(0);
    ASSERT_TRUE(pause_in_play([&] { focus(logo); })) << "another window's focus pauses";
    focus(win);
    shot still;
    EXPECT_TRUE(wait_still(still, 1.0, 5)) << "still paused with the focus back";
    EXPECT_TRUE(paused_look(still));
    resume_with("Up");
    back_to_main_menu();
}

// P pressed while an arrow is still held pauses, and the pause holds while
// the arrow stays held (the X server repeats the key meanwhile) and after it
// is let go; only an arrow pressed anew goes on. (Before, the held arrow ended
// the pause at once.)
TEST_F(Pauses, PWithAnArrowHeldHoldsUntilAnArrowIsPressedAnew)
{
    start_game(0);
    bool paused = false;
    for (int round = 0; round < 4 && !paused; round++) {
        focus(win);
        xdo("keydown Left");
        bool moving = wait_shot([](const shot &s) {
            int x = head_left(s);
            return x >= 0 && x < 310;
        }, 10);
        xdo("key p");
        paused = moving && wait_shot(paused_look, 3);
        if (!paused)
            xdo("keyup Left");
    }
    ASSERT_TRUE(paused) << "P pauses with Left held";
    shot still;
    EXPECT_TRUE(wait_still(still, 1.0, 5)) << "Left held on: still paused";
    EXPECT_TRUE(paused_look(still));
    xdo("keyup Left");
    EXPECT_FALSE(wait_shot([](const shot &s) { return !paused_look(s); }, 0.5)) << "letting go is no arrow";
    resume_with("Left");
    back_to_main_menu();
}

TEST_F(Pauses, EscapeWhilePausedLeadsToTheMainMenu)
{
    start_game(0);
    ASSERT_TRUE(pause_in_play([&] { xdo("key Pause"); })) << "the Pause key pauses";
    back_to_main_menu();
}

// An arrow held when the focus leaves does not stay held: Left held, focus away,
// Left let go there, focus back. Up then turns the line; a stuck Left would win
// over Up and keep the line going left.
TEST_F(Games, ArrowHeldAcrossAFocusChangeIsLetGo)
{
    unsigned long logo = open_other_window();
    ASSERT_NE(logo, 0u);
    start_game(0);
    xdo("keydown Left");
    ASSERT_TRUE(wait_shot([](const shot &s) {
        int x = head_left(s);
        return x >= 0 && x < 310;
    }, 5));
    focus(logo);
    xdo("keyup Left");
    focus(win);
    EXPECT_TRUE(hold_key_until("Up", [](const shot &s) { return trail_turned_up(s) > 5; }, 5))
        << "Up turns the line: Left is not held any more";
    back_to_main_menu();
}

// Seeded random arrow keys for a while: the game keeps running and drawing, and
// Escape still leads back to the main menu.
TEST_F(Games, RandomSteeringKeepsTheGameRunning)
{
    unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    start_game(1);
    const char *arrows[] = {"Up", "Right", "Down", "Left"};  // clockwise
    shot last = grab();
    int changes = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    int way = 0;  // Up: the line starts going up
    while (std::chrono::steady_clock::now() < end) {
        // Mostly a quarter turn, sometimes any arrow at all (a reversal runs into the trail).
        way = rng() % 5 ? (way + 1 + 2 * static_cast<int>(rng() % 2)) % 4 : static_cast<int>(rng() % 4);
        std::string k = arrows[way];
        xdo("keydown " + k);
        std::this_thread::sleep_for(std::chrono::milliseconds(60 + rng() % 340));
        xdo("keyup " + k);
        ASSERT_TRUE(alive()) << game_stderr();
        shot now = grab();
        changes += differing(now, last) > 0;
        last = now;
    }
    EXPECT_GT(changes, 5);
    back_to_main_menu();
}

}  // namespace
