// Every way the game can be asked to end, on every screen: the close button,
// SIGINT (Ctrl+C), SIGTERM (logout, kill), SIGHUP (terminal closed), and the X
// server going away. The game must end cleanly and quickly, never abort or hang.
#include <signal.h>
#include <sys/wait.h>

#include <string>

#include "harness.h"

namespace {

enum screen { MAIN_MENU, DIFFICULTY_MENU, HELP, START_WAIT, PLAY, HIT_PAUSE, BACKGROUND };
const char *names[] = {"main menu", "difficulty menu", "help", "start wait", "play at HARD", "hit pause",
                       "play held in the background"};

// Trail pixels in column 320 above the start.
int trail_above_start(const shot &s)
{
    return trail_in_column(s, 1, 239);
}

class Shutdown : public GameWindow {
protected:
    // From a fresh start to the given screen, with the game busy there.
    void go_to(screen where)
    {
        unsigned long logo = where == BACKGROUND ? open_other_window() : 0;
        open_main_menu();
        if (where == HELP) {
            choose(MAIN_SHEET, 2, 200, 380);
            ASSERT_TRUE(wait_shot([](const shot &s) { return count_colour(s, shown_colour(9), 0, 0, 639, 19) > 50; },
                                  10));
        } else if (where == DIFFICULTY_MENU) {
            choose(MAIN_SHEET, 1, 90, 160);
            ASSERT_TRUE(wait_quadrant(DIFI_SHEET, 0, 0));
        } else if (where != MAIN_MENU) {
            menu_to_level(where == PLAY || where == HIT_PAUSE ? 2 : 0);
            if (where != START_WAIT)
                busy_in_level(where, logo);
        }
    }
    // From a level's start wait to play, the hit pause or the background hold.
    void busy_in_level(screen where, unsigned long logo)
    {
        shot start = grab();
        auto moving = [&](const shot &s) { return differing(s, start) > 500; };
        if (where == PLAY) {
            // Running left: the edge is some 300 frames away.
            xdo("keydown Left");
            ASSERT_TRUE(wait_shot(moving, 5));
        } else if (where == HIT_PAUSE) {
            // Straight up into the top edge (or the green ball): the trail stays
            // on the screen while the game pauses for a second. A still picture
            // without trail is the next start wait (balls over a short trail
            // hid the pause): try again.
            bool paused = false;
            for (int attempt = 0; attempt < 5 && !paused; attempt++) {
                ASSERT_TRUE(hold_key_until("Up", [](const shot &s) { return trail_above_start(s) > 10; }));
                shot still;
                ASSERT_TRUE(wait_still(still, 0.2, 5)) << "the hit pause";
                paused = trail_above_start(still) > 0;
            }
            ASSERT_TRUE(paused) << "the hit pause, with the trail on the screen";
        } else if (where == BACKGROUND) {
            ASSERT_TRUE(hold_key_until("Left", moving));
            focus(logo);
            shot held;
            ASSERT_TRUE(wait_still(held, 0.3, 3)) << "play holds still";
        }
    }
    void leave(screen where)
    {
        if (where == PLAY)
            xdo("keyup Left");
        TearDown();
        SetUp();
    }
};

// The close button ends the game with status 0 within a second or so, on every screen.
TEST_F(Shutdown, CloseButtonOnEveryScreen)
{
    for (screen where : {MAIN_MENU, DIFFICULTY_MENU, HELP, START_WAIT, PLAY, BACKGROUND}) {
        SCOPED_TRACE(names[where]);
        go_to(where);
        press_close_button();
        EXPECT_EQ(wait_exit(2), 0);
        EXPECT_FALSE(game_signalled);
        leave(where);
    }
}

// A signal ends the game within 3 s with the shell's status for it, 128 + the
// signal's number, through the game's own exit: never an abort, a crash or a hang.
// The menus copy to the window all the time, so their cases run several times.
TEST_F(Shutdown, SignalsOnEveryScreen)
{
    const struct {
        screen where;
        int rounds;
    } cases[] = {{MAIN_MENU, 3}, {DIFFICULTY_MENU, 3}, {HELP, 1}, {START_WAIT, 1},
                 {PLAY, 1},      {HIT_PAUSE, 1},       {BACKGROUND, 1}};
    for (const auto &c : cases)
        for (int sig : {SIGINT, SIGTERM, SIGHUP})
            for (int round = 0; round < c.rounds; round++) {
                SCOPED_TRACE(std::string(names[c.where]) + ", signal " + std::to_string(sig));
                go_to(c.where);
                signal_game(sig);
                EXPECT_EQ(wait_exit(3), 128 + sig) << game_stderr();
                EXPECT_FALSE(game_signalled) << "killed by signal " << game_status - 128;
                leave(c.where);
            }
}

// A second signal while the game winds down changes nothing.
TEST_F(Shutdown, SecondSignalChangesNothing)
{
    go_to(HIT_PAUSE);
    signal_game(SIGTERM);
    signal_game(SIGINT);
    EXPECT_EQ(wait_exit(3), 128 + SIGTERM);
    EXPECT_FALSE(game_signalled);
}

// The X server going away ends the game with Xlib's message and a small status.
TEST_F(Shutdown, XServerGoneEndsTheGame)
{
    go_to(MAIN_MENU);
    // The harness's own connection would take this test down with the server.
    disconnect();
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    xvfb = -1;
    int status = wait_exit(3);
    EXPECT_GT(status, 0) << game_stderr();
    EXPECT_LT(status, 128) << (game_signalled ? "killed by a signal; " : "") << game_stderr();
    EXPECT_FALSE(game_signalled);
}

}  // namespace
