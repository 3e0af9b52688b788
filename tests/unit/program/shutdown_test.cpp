// Asked to end (a signal or the close button): every screen's step says the game
// is over, and nothing is drawn or waited for after that.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "headless.h"
#include "platform/sys_signals.h"
#include "program/inputwatch.h"
#include "program/quit.h"
#include "screens/help.h"
#include "screens/idlepause.h"
#include "screens/menus.h"
#include "screens/play.h"
#include "screens/playgame.h"
#include "screens/screenart.h"
#include "screens/screens.h"

namespace {

const int UNTOUCHED = 77;
const int QUIT_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The game starts as from a login shell: every quit signal at its default.
void default_quit_signals()
{
    for (int sig : QUIT_SIGNALS)
        signal(sig, SIG_DFL);
}

class Shutdown : public testing::Test {
protected:
    void SetUp() override
    {
        release_input();
        glolevel = 1;
        default_quit_signals();
        inherit_quit_signals();
    }
    void TearDown() override
    {
        default_quit_signals();
        release_input();
        glolevel = 1;
    }
    // A game in its first frame, the screen then filled so any drawing shows.
    void start(game &g)
    {
        start_game(g, 2, game_picture());
        start_level(g);
        fill_picture(UNTOUCHED);
        reset_rests();
        reset_rand_calls();
    }
    static void expect_nothing_drawn_or_waited()
    {
        EXPECT_EQ(count_in_rows(game_picture(), 0, 479, UNTOUCHED), 640 * 480) << "drawn after the request to end";
        EXPECT_TRUE(rests().empty()) << "waited after the request to end";
    }
};

TEST_F(Shutdown, SignalsEndEveryScreenWithTheShellsStatus)
{
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE("signal " + std::to_string(sig));
        release_input();
        game g;
        start(g);
        raise(sig);
        EXPECT_EQ(quit_status(), 128 + sig);

        pressmenu m{create_bitmap(1280, 960), main_spots, 0, game_picture()};
        clear_to_color(m.sheet, 5);
        int choice = -5;
        EXPECT_EQ(main_step(m, choice), 1);
        EXPECT_EQ(choice, CHOICE_QUIT);
        m.spots = difi_spots;
        EXPECT_EQ(difi_step(m, choice), 1);
        EXPECT_EQ(choice, NO_GAME);
        destroy_bitmap(m.sheet);

        EXPECT_TRUE(help_over());
        EXPECT_TRUE(start_keys_held());
        EXPECT_EQ(play_frame(g), FRAME_QUIT);
        EXPECT_EQ(rand_calls(), 0) << "no steering step";
        EXPECT_TRUE(winner_over());
        glolevel = 15;
        EXPECT_EQ(end_level(g), 1) << "no winner screen";
        EXPECT_EQ(glolevel, 15);
        expect_nothing_drawn_or_waited();
        end_game(g);
    }
}

// The first request sticks: a second signal, or the close button after a
// signal, changes neither the flag nor the status.
TEST_F(Shutdown, TheFirstRequestSticks)
{
    raise(SIGTERM);
    raise(SIGINT);
    EXPECT_EQ(quit_requested.load(), SIGTERM);
    EXPECT_EQ(quit_status(), 128 + SIGTERM);
    release_input();
    EXPECT_EQ(quit_status(), 0) << "nothing asked";
    request_quit(QUIT_BY_CLOSE);
    raise(SIGHUP);
    EXPECT_EQ(quit_status(), 0) << "the close button ends with status 0";
}

// The window going away ends the game with status 1 and one line saying so; a
// signal that came first keeps its status, and the lost window comes first
// over the close button and the signals after it.
TEST_F(Shutdown, ALostWindowEndsWithStatusOneAndOneLine)
{
    request_quit(QUIT_WINDOW_LOST);
    EXPECT_EQ(quit_status(), 1);
    EXPECT_STREQ(quit_line(quit_requested), "catchline: the window was lost");
    request_quit(QUIT_BY_CLOSE);
    raise(SIGTERM);
    EXPECT_EQ(quit_status(), 1);
    release_input();
    raise(SIGHUP);
    request_quit(QUIT_WINDOW_LOST);
    EXPECT_EQ(quit_status(), 128 + SIGHUP);
    for (int how : {static_cast<int>(QUIT_BY_CLOSE), SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        EXPECT_STREQ(quit_line(how), "") << how;
}

// A handler of someone else's, as Allegro's start-up installs.
volatile sig_atomic_t foreign_calls = 0;
void foreign_handler(int)
{
    foreign_calls++;
}

// A quit signal the caller ignored (nohup, a background job) stays ignored, also
// after Allegro's start-up has put a handler of its own on it and the game has
// taken the signals back; the others still end the game.
TEST_F(Shutdown, SignalsTheCallerIgnoredStayIgnored)
{
    for (int ignored : QUIT_SIGNALS) {
        SCOPED_TRACE("ignored: signal " + std::to_string(ignored));
        default_quit_signals();
        signal(ignored, SIG_IGN);
        inherit_quit_signals();
        raise(ignored);
        EXPECT_EQ(quit_requested.load(), 0);
        foreign_calls = 0;
        signal(ignored, foreign_handler);
        sys_take_back_quit_signals();
        raise(ignored);
        EXPECT_EQ(foreign_calls, 0) << "the start-up's handler stayed";
        EXPECT_EQ(quit_requested.load(), 0);
        int other = ignored == SIGTERM ? SIGINT : SIGTERM;
        raise(other);
        EXPECT_EQ(quit_status(), 128 + other);
        release_input();
    }
}

// A game asked to end as it starts, an arrow held: play_game returns without
// playing a frame (a frame would wait its delay, a hit its second).
TEST_F(Shutdown, PlayGameReturnsOnceAsked)
{
    key[KEY_UP] = 1;
    raise(SIGTERM);
    reset_rests();
    play_game(0);
    EXPECT_TRUE(rests().empty());
}

// Asked to end between two screens, the next screen returns at once and loads
// none of its art. Run from a folder without art, where any load would end the
// program with status 1 and the file's name; the screens must not draw either.
TEST_F(Shutdown, ScreensAskedToEndLoadNoArt)
{
    char empty[] = "/tmp/catchline-noart-XXXXXX";
    ASSERT_NE(mkdtemp(empty), nullptr);
    raise(SIGTERM);
    key[KEY_UP] = 1;
    fill_picture(UNTOUCHED);
    EXPECT_EXIT(
        {
            int moved = chdir(empty);
            bool right = mainmenu() == CHOICE_QUIT && difimenu() == NO_GAME;
            help();
            play_game(2);
            bool untouched = count_in_rows(game_picture(), 0, 479, UNTOUCHED) == 640 * 480;
            std::exit(moved == 0 && right && untouched ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
    rmdir(empty);
}

}  // namespace
