// Every way the game can be asked to end, on every screen: the close button,
// SIGINT (Ctrl+C), SIGTERM (logout, kill), SIGHUP (terminal closed), and the X
// server going away. The game must end cleanly and quickly, never abort or hang.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// The preloaded library that holds the game inside its shut-down
// (shutdown_hold.cpp): CATCHLINE_HOLD_LIB, or next to this test binary.
std::string hold_library()
{
    return library_beside_tests("CATCHLINE_HOLD_LIB", "libshutdown_hold.so");
}

// True once the file is there (the hold's "inside", say).
bool file_exists(const std::string &path)
{
    return access(path.c_str(), F_OK) == 0;
}

// A second signal while the game is inside its shut-down, not merely on its way
// there, changes nothing: the game is held inside Allegro's shut-down right
// after Allegro has put back the signal handlers it found at start-up, and gets
// SIGINT there. It must still end by its own exit with the first signal's status.
TEST_F(Shutdown, SecondSignalInsideTheShutDownChangesNothing)
{
    ASSERT_TRUE(file_exists(hold_library())) << hold_library();
    char dir_name[] = "/tmp/catchline-hold-XXXXXX";
    ASSERT_NE(mkdtemp(dir_name), nullptr);
    std::string dir = dir_name;
    game_env = {"LD_PRELOAD=" + hold_library(), "CATCHLINE_HOLD_DIR=" + dir};
    go_to(MAIN_MENU);
    signal_game(SIGTERM);
    EXPECT_TRUE(wait_for([&] { return file_exists(dir + "/inside"); }, 5)) << "never inside the shut-down";
    EXPECT_TRUE(alive()) << "ended before its shut-down";
    signal_game(SIGINT);
    std::FILE *go = std::fopen((dir + "/go").c_str(), "w");
    ASSERT_NE(go, nullptr);
    std::fclose(go);
    EXPECT_EQ(wait_exit(3), 128 + SIGTERM) << (game_signalled ? "killed by a signal; " : "") << game_stderr();
    EXPECT_FALSE(game_signalled);
    for (const char *f : {"/inside", "/go"})
        unlink((dir + f).c_str());
    rmdir(dir.c_str());
}

// A quit signal at any instant of the start-up ends the game with the shell's
// status for it within 2 s: never an abort (134), a crash (139) or a hang.
// Allegro's start-up installs handlers of its own that shut the library down
// from inside the handler; the instants that matter are short, so each runs
// several rounds. Until the game's main has put its handler on the signal, the
// signal's default action ends it, with the same status; from then on the game
// ends by its own exit. A signal sent before Allegro has even created its
// window must end the game before the window opens.
TEST_F(Shutdown, SignalsDuringStartUp)
{
    const int instants_ms[] = {0, 5, 20, 50, 80, 120, 200};
    const int ROUNDS = 3;
    watch_top_windows();
    for (int ms : instants_ms) {
        int own_exits = 0, defaults = 0, windows = 0;
        for (int round = 0; round < ROUNDS; round++)
            for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
                SCOPED_TRACE(std::to_string(ms) + " ms, signal " + std::to_string(sig));
                launch();
                wait_since_launch(ms / 1000.0);
                bool caught = game_catches(sig);
                signal_game(sig);
                bool before_window = !top_windows_so_far().created;
                EXPECT_EQ(wait_exit(2), 128 + sig) << (game_signalled ? "killed by a signal; " : "") << game_stderr();
                if (caught) {
                    EXPECT_FALSE(game_signalled) << "killed although its handler was in place";
                }
                bool opened = top_windows_so_far().mapped;
                if (before_window) {
                    EXPECT_FALSE(opened) << "the window opened after the signal";
                }
                own_exits += game_status == 128 + sig && !game_signalled;
                defaults += game_status == 128 + sig && game_signalled;
                windows += opened;
                kill_game();
                forget_top_windows();
            }
        std::printf("signal at %3d ms: %d runs, %d ended by the game, %d by the signal's default action, %d opened "
                    "the window\n", ms, ROUNDS * 3, own_exits, defaults, windows);
    }
}

// Signals the caller set to be ignored stay ignored: SIGHUP under nohup, SIGINT
// and SIGQUIT as a shell leaves them for a background job. The game plays on
// (its menu still answers after the signal) and SIGTERM still ends it.
TEST_F(Shutdown, IgnoredSignalsStayIgnored)
{
    const struct {
        const char *how;
        std::vector<std::string> argv;  // the game's path follows
        std::vector<int> ignored;
    } cases[] = {
        {"nohup", {"sh", "-c", "exec nohup \"$0\" >/dev/null"}, {SIGHUP}},
        {"a shell's trap '' INT QUIT", {"sh", "-c", "trap '' INT QUIT; exec \"$0\""}, {SIGINT, SIGQUIT}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        std::vector<std::string> argv = c.argv;
        argv.push_back(game_path());
        launch_command(argv, root);
        ASSERT_TRUE(find_window()) << game_stderr();
        ASSERT_TRUE(wait_quadrant(MAIN_SHEET, 0, 0));
        for (int sig : c.ignored)
            signal_game(sig);
        choose(MAIN_SHEET, 1, 90, 160);
        EXPECT_TRUE(wait_quadrant(DIFI_SHEET, 0, 0)) << "the difficulty menu, after the ignored signals";
        EXPECT_TRUE(alive());
        signal_game(SIGTERM);
        EXPECT_EQ(wait_exit(3), 128 + SIGTERM) << game_stderr();
        EXPECT_FALSE(game_signalled);
        leave(MAIN_MENU);
    }
}

// The X server going away ends the game by its own exit within 2 s, with
// status 1 and one line saying the window was lost.
TEST_F(Shutdown, XServerGoneEndsTheGame)
{
    go_to(MAIN_MENU);
    // The harness's own connection would take this test down with the server.
    disconnect();
    end_x_server();
    EXPECT_EQ(wait_exit(3), 1) << (game_signalled ? "killed by a signal; " : "") << game_stderr();
    EXPECT_FALSE(game_signalled);
    EXPECT_EQ(game_stderr(), "catchline: the window was lost\n");
}

}  // namespace
