// The window taken away from outside: destroyed (xdotool windowclose, as some
// window managers and session tools do, rather than asking it to close), or its
// connection to the X server cut (xkill). On every screen, with and without a
// window manager, the game ends within 2 s with status 1 and one line saying
// the window was lost: never an abort, a crash or a hang.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness.h"

namespace {

enum place { MAIN_MENU, START_WAIT, PLAY, PAUSED, FULL_SCREEN };
const char *place_names[] = {"main menu", "start wait", "play at HARD", "paused", "full screen, in play at HARD"};

const char *const LOST_LINE = "catchline: the window was lost\n";

class Lost : public GameWindow {
protected:
    // From a fresh start to the given place, with or without openbox.
    void go_to(place where, bool window_manager)
    {
        if (window_manager)
            start_window_manager();
        if (where == FULL_SCREEN)
            game_args = {"--fullscreen"};
        open_main_menu();
        if (where == FULL_SCREEN) {
            ASSERT_TRUE(wait_window_size(1024, 768)) << "full screen";
        }
        if (where == START_WAIT)
            menu_to_level(0);
        if (where == PLAY || where == FULL_SCREEN)
            run_left(2);
        if (where == PAUSED)
            pause_in_play();
    }
    // From the main menu into a level at difficulty d, the line running left
    // (the Left key stays held).
    void run_left(int d)
    {
        menu_to_level(d);
        shot start = grab();
        xdo("keydown Left");
        ASSERT_TRUE(wait_shot([&](const shot &s) { return differing(s, start) > 500; }, 5)) << "play moves";
    }
    // At EASY, P pressed while the line runs.
    void pause_in_play()
    {
        menu_to_level(0);
        if (!pause_running_left(310, [&] { xdo("key p"); }))
            FAIL() << "the game never showed its pause";
    }
    // Ends the round's game and display, and starts the next round afresh.
    void next_round()
    {
        xdo("keyup Left");
        TearDown();
        SetUp();
    }
    // The game ended by its own exit with status 1 and the one line; how long
    // it took after the window went away is printed.
    void expect_lost_ending(const std::string &what)
    {
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(wait_exit(2), 1) << (game_signalled ? "killed by a signal; " : "") << game_stderr();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("%s: ended after %.2f s\n", what.c_str(), took.count());
        EXPECT_FALSE(game_signalled);
        EXPECT_EQ(game_stderr(), LOST_LINE);
    }
};

// The window destroyed: at the main menu nothing is sent to the window, so only
// its destruction tells; in play every copy to it fails; paused the game waits
// for input; in full screen the window is the desktop's size.
TEST_F(Lost, WindowDestroyedOnEveryScreen)
{
    for (bool window_manager : {false, true})
        for (place where : {MAIN_MENU, START_WAIT, PLAY, PAUSED, FULL_SCREEN}) {
            std::string what = std::string(place_names[where]) + (window_manager ? ", openbox" : ", no window manager");
            SCOPED_TRACE(what);
            go_to(where, window_manager);
            if (!HasFatalFailure()) {
                xdo("windowclose " + std::to_string(win));
                expect_lost_ending("destroyed, " + what);
            }
            next_round();
        }
}

// A switch to full screen and back gives the window a new mode, unmapped and
// mapped again: the game's own doing, never a lost window. The close button
// still ends it with status 0 and nothing on stderr.
TEST_F(Lost, SwitchesToFullScreenAndBackAreNoLoss)
{
    for (bool window_manager : {false, true}) {
        SCOPED_TRACE(window_manager ? "openbox" : "no window manager");
        go_to(MAIN_MENU, window_manager);
        // The keyboard goes to the game each time, as a player's click would
        // give it: a new mode may leave the pointer, and the focus, elsewhere.
        for (int round = 0; round < 2 && !HasFatalFailure(); round++) {
            focus(win);
            xdo("key F11");
            ASSERT_TRUE(wait_window_size(1024, 768)) << "full screen; " << game_stderr();
            ASSERT_TRUE(wait_quadrant(MAIN_SHEET, 0, 0));
            focus(win);
            xdo("key F11");
            ASSERT_TRUE(wait_window_size(640, 480)) << "the window again; " << game_stderr();
            ASSERT_TRUE(wait_quadrant(MAIN_SHEET, 0, 0));
        }
        EXPECT_TRUE(alive()) << game_stderr();
        press_close_button();
        EXPECT_EQ(wait_exit(2), 0) << game_stderr();
        EXPECT_EQ(game_stderr(), "");
        next_round();
    }
}

// The connection to the X server cut while the server goes on (xkill, as a
// session tool or the server's own client limit does).
TEST_F(Lost, ConnectionCutAtTheMenuAndInPlay)
{
    for (place where : {MAIN_MENU, PLAY}) {
        SCOPED_TRACE(place_names[where]);
        go_to(where, false);
        if (!HasFatalFailure()) {
            std::string cmd = "xkill -display :" + std::to_string(display_number) + " -id " + std::to_string(win) +
                              " >/dev/null";
            EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
            expect_lost_ending(std::string("connection cut, ") + place_names[where]);
        }
        next_round();
    }
}

}  // namespace
