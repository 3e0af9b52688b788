// The menus and the help screen in the real window.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "harness.h"

namespace {

class Menus : public GameWindow {
protected:
    // Polls for up to 10 s, as the help page needs time to appear. The fourth count looks much
    // lower, at rows 300 to 319, so a page showing only its top lines does not pass.
    bool help_shown()
    {
        // Light blue, light green and light cyan text in the first three lines' rows.
        return wait_shot([](const shot &s) {
            return count_colour(s, shown_colour(9), 0, 0, 639, 19) > 50 &&
                   count_colour(s, shown_colour(10), 0, 40, 639, 59) > 50 &&
                   count_colour(s, shown_colour(11), 0, 80, 639, 99) > 50 &&
                   count_colour(s, shown_colour(10), 0, 300, 639, 319) > 50;
        }, 10);
    }
};

TEST_F(Menus, QuitIsChosenOnRelease)
{
    open_main_menu();
    keep_shot(grab(), "menu");
    choose(MAIN_SHEET, 3, 500, 60);
    EXPECT_EQ(wait_exit(10), 0);
}

TEST_F(Menus, ReleaseOutsideEveryHotspotChoosesNothing)
{
    open_main_menu();
    // The button stays down when this returns. The sheet's quadrant at 640, 480 is the look with
    // QUIT held, so the press is known to have been taken.
    ASSERT_TRUE(press_until(500, 60, [&](const shot &s) { return shows(s, MAIN_SHEET, 640, 480); }));
    // 330, 330 misses every hotspot: it lies right of HELP, which ends at x 282, and left of QUIT,
    // which begins at 427.
    xdo("mousemove 330 330");
    // The idle picture must be back before the button goes up, or the game might still take the
    // release as one on QUIT.
    ASSERT_TRUE(wait_quadrant(MAIN_SHEET, 0, 0));
    xdo("mouseup 1");
    EXPECT_EQ(wait_exit(1.0), -1) << "still running a second after the release";
    // Being alive is not enough: a release taken for PLAY or HELP would also keep the game
    // running, but on another screen.
    ASSERT_TRUE(wait_quadrant(MAIN_SHEET, 0, 0));
    press_close_button();
    EXPECT_EQ(wait_exit(5), 0);
}

TEST_F(Menus, PlayLeadsToTheDifficultyMenuAndEscapeBack)
{
    open_main_menu();
    choose(MAIN_SHEET, 1, 90, 160);
    ASSERT_TRUE(wait_quadrant(DIFI_SHEET, 0, 0)) << "difficulty menu's idle quadrant";
    keep_shot(grab(), "difficulty");
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }))
        << "Escape leads back to the main menu";
    press_close_button();
    EXPECT_EQ(wait_exit(5), 0);
}

TEST_F(Menus, HelpShowsTheRulesAndEscapeBack)
{
    open_main_menu();
    choose(MAIN_SHEET, 2, 200, 380);
    ASSERT_TRUE(help_shown());
    keep_shot(grab(), "help");
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
    press_close_button();
    EXPECT_EQ(wait_exit(5), 0);
}

// The menus sleep between polls; a quick click (held 20 ms) is still a choice,
// every time.
TEST_F(Menus, QuickClickStillChooses)
{
    open_main_menu();
    for (int round = 0; round < 10; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Move, press, pause and release go in one command, so the time to start a second one
        // cannot lengthen the 20 ms click.
        xdo("mousemove 90 160 mousedown 1 sleep 0.02 mouseup 1");
        // A missed click never shows the menu; a busy machine shows it late.
        ASSERT_TRUE(wait_quadrant(DIFI_SHEET, 0, 0, 10)) << "the difficulty menu after a 20 ms click on PLAY";
        // Each round has to end at the main menu, where the next click expects PLAY under 90, 160.
        ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
    }
    press_close_button();
    EXPECT_EQ(wait_exit(5), 0);
}

TEST_F(Menus, MissingArtStopsWithAMessage)
{
    char dir[] = "/tmp/catchline-noart-XXXXXX";
    // mkdtemp writes the final name over the X's, so dir must be a writable array.
    ASSERT_NE(mkdtemp(dir), nullptr);
    // Started without open_main_menu, since no menu can appear from an empty folder.
    launch(dir);
    EXPECT_EQ(wait_exit(10), 1);
    EXPECT_EQ(game_stderr(), "catchline: art/menu.bmp: cannot read it; expected a 1280x960 8-bit BMP picture\n");
    rmdir(dir);
}

}  // namespace
