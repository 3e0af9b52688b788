// Both menus by keyboard alone, in the real window: the highlight is on the
// window only, the picture under it stays the art's.
#include <string>

#include "harness.h"
#include "menukeys.h"

namespace {

class KeyMenus : public GameWindow {
protected:
    // Taps a key (pressed and let go at once: the game notes every press) and
    // waits until the window shows sp highlighted on the sheet.
    bool tap_until_lit(const std::string &key, const char *sheet, spot sp)
    {
        xdo("key " + key);
        return wait_shot([&](const shot &s) { return lit_on(s, root + "/" + sheet, sp); }, 5);
    }
    bool level_drawn()
    {
        return wait_shot([](const shot &s) { return count_colour(s, rgb{0, 0, 255}) > 5000; }, 10);
    }
};

TEST_F(KeyMenus, ArrowsTabAndEnterThroughBothMenusIntoAGame)
{
    open_main_menu();
    const struct {
        const char *key;
        const char *sheet;
        spot lit;
    } steps[] = {
        {"Tab", MAIN_SHEET, PLAY_SPOT},        // the first key shows the highlight on the first entry
        {"Tab", MAIN_SHEET, HELP_SPOT},
        {"Down", MAIN_SHEET, QUIT_SPOT},
        {"Right", MAIN_SHEET, PLAY_SPOT},      // round from the last to the first
        {"shift+Tab", MAIN_SHEET, QUIT_SPOT},
        {"Up", MAIN_SHEET, HELP_SPOT},
        {"Left", MAIN_SHEET, PLAY_SPOT},
    };
    for (const auto &st : steps)
        ASSERT_TRUE(tap_until_lit(st.key, st.sheet, st.lit)) << st.key;
    keep_shot(grab(), "menu-keys");
    xdo("key Return");
    ASSERT_TRUE(wait_quadrant(DIFI_SHEET, 0, 0)) << "the difficulty menu, no highlight yet";
    ASSERT_TRUE(tap_until_lit("Down", DIFI_SHEET, EASY_SPOT));
    ASSERT_TRUE(tap_until_lit("Tab", DIFI_SHEET, NORMAL_SPOT));
    xdo("key space");
    ASSERT_TRUE(level_drawn()) << "NORMAL chosen with Space";
    shot still;
    ASSERT_TRUE(wait_still(still, 0.3, 5));
    EXPECT_TRUE(hold_key_until("Left", [&](const shot &s) { return differing(s, still) > 1000; }))
        << "the level plays";
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
    press_close_button();
    EXPECT_EQ(wait_exit(5), 0);
}

// A hand back on the mouse takes the highlight away; Enter then chooses
// nothing but shows the highlight again, and the mouse still chooses.
TEST_F(KeyMenus, PointerMoveTakesTheHighlightAway)
{
    open_main_menu();
    ASSERT_TRUE(tap_until_lit("Tab", MAIN_SHEET, PLAY_SPOT));
    xdo("mousemove 330 330");
    ASSERT_TRUE(wait_quadrant(MAIN_SHEET, 0, 0)) << "the art alone again";
    ASSERT_TRUE(tap_until_lit("Return", MAIN_SHEET, PLAY_SPOT)) << "Enter without a highlight shows it";
    choose(MAIN_SHEET, 2, 200, 380);
    ASSERT_TRUE(wait_shot([](const shot &s) { return count_colour(s, shown_colour(9), 0, 0, 639, 19) > 50; }, 10))
        << "the rules, chosen with the mouse";
    press_close_button();
    EXPECT_EQ(wait_exit(5), 0);
}

// A level code's letters held at the difficulty menu never move the highlight,
// and the code still counts when the entry is chosen with Enter.
TEST_F(KeyMenus, LevelCodeLettersLeaveTheHighlightAlone)
{
    open_main_menu();
    ASSERT_TRUE(tap_until_lit("Tab", MAIN_SHEET, PLAY_SPOT));
    xdo("key Return");
    ASSERT_TRUE(wait_quadrant(DIFI_SHEET, 0, 0));
    ASSERT_TRUE(tap_until_lit("Tab", DIFI_SHEET, EASY_SPOT));
    xdo("keydown t keydown o keydown f");
    EXPECT_FALSE(wait_shot([&](const shot &s) { return !lit_on(s, root + "/" + DIFI_SHEET, EASY_SPOT); }, 0.5))
        << "the letters moved the highlight";
    xdo("key Return");
    std::string level12 = root + "/art/l12.bmp";
    bool shown = wait_shot([&](const shot &s) { return match(s, level12, 0, 0) > 0.85; }, 10);
    xdo("keyup t keyup o keyup f");
    ASSERT_TRUE(shown) << "level 12's picture";
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
    press_close_button();
    EXPECT_EQ(wait_exit(5), 0);
}

}  // namespace
