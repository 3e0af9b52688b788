// Both menus by keyboard: a highlight on the window only, moved by the arrows
// and Tab, chosen with Enter or Space; the picture stays the menu's.
#include <gtest/gtest.h>

#include "display/picture.h"
#include "headless.h"
#include "program/input.h"
#include "program/inputwatch.h"
#include "screens/menus.h"
#include "screens/screens.h"

namespace {

const int WHITE = 15;

class MenuKeys : public testing::Test {
protected:
    void SetUp() override
    {
        release_input();
        watch_input_and_focus();
        glolevel = 1;
        sheet = create_bitmap(1280, 960);
        for (int k = 0; k < 4; k++)
            rectfill(sheet, (k % 2) * 640, (k / 2) * 480, (k % 2) * 640 + 639, (k / 2) * 480 + 479, 100 + k);
    }
    void TearDown() override
    {
        end_highlight();
        destroy_bitmap(sheet);
        release_input();
        glolevel = 1;
    }
    pressmenu menu(const hotspot *spots) { return pressmenu{sheet, spots, 0, game_picture()}; }
    // Closes the menu, which releases its own sheet, not the fixture's.
    static void done(pressmenu &m)
    {
        m.sheet = create_bitmap(8, 8);
        close_menu(m);
    }
    static void tap(int scancode)
    {
        keyboard_lowlevel_callback(scancode);
        keyboard_lowlevel_callback(scancode | 0x80);
    }
    // The hotspot the window shows framed, -1 for none; the picture must be the
    // idle quadrant whatever the window shows.
    static int lit(const hotspot *spots)
    {
        EXPECT_EQ(count_in_rows(game_picture(), 0, 479, 100), 640 * 480) << "the picture is the idle quadrant";
        BITMAP *shown = picture_to_show();
        if (shown == game_picture())
            return -1;
        for (int k = 0; k < MENU_HOTSPOTS; k++) {
            const hotspot &s = spots[k];
            bool framed = true;
            for (int x = s.l - 1; x <= s.r + 1; x++)
                framed = framed && getpixel(shown, x, s.t - 1) == WHITE && getpixel(shown, x, s.b + 1) == WHITE &&
                         getpixel(shown, x, s.t) == WHITE && getpixel(shown, x, s.b) == WHITE;
            for (int y = s.t - 1; y <= s.b + 1; y++)
                framed = framed && getpixel(shown, s.l - 1, y) == WHITE && getpixel(shown, s.r + 1, y) == WHITE;
            // Only the two-pixel frame differs from the picture.
            int white = count_in_rows(shown, 0, 479, WHITE);
            int frame = 2 * ((s.r - s.l + 1) + (s.b - s.t + 1)) - 4 + 2 * ((s.r - s.l + 3) + (s.b - s.t + 3)) - 4;
            if (framed && white == frame && count_in_rows(shown, 0, 479, 100) == 640 * 480 - frame)
                return k;
        }
        ADD_FAILURE() << "the window shows something else than one framed hotspot";
        return -2;
    }
    BITMAP *sheet = nullptr;
};

TEST_F(MenuKeys, KeysMoveTheHighlightRound)
{
    const struct {
        int key;
        int lit;
    } steps[] = {
        {0, -1},           // no key yet: no highlight
        {KEY_DOWN, 0},     // the first key shows it on the first hotspot
        {KEY_DOWN, 1},
        {KEY_RIGHT, 2},
        {KEY_TAB, 0},      // round
        {KEY_UP, 2},
        {KEY_LEFT, 1},
        {KEY_K, 1},        // a letter moves nothing
        {KEY_P, 1},
        {KEY_ESC, 1},      // Escape means nothing here, and moves nothing
    };
    for (const hotspot *spots : {main_spots, difi_spots}) {
        pressmenu m = menu(spots);
        int choice = -1;
        for (const auto &st : steps) {
            if (st.key)
                tap(st.key);
            key[KEY_ESC] = 0;
            ASSERT_FALSE(main_step(m, choice));
            EXPECT_EQ(lit(spots), st.lit) << "after scancode " << st.key;
        }
        key[KEY_LSHIFT] = 1;
        tap(KEY_TAB);
        key[KEY_LSHIFT] = 0;
        ASSERT_FALSE(main_step(m, choice));
        EXPECT_EQ(lit(spots), 0) << "Shift+Tab";
        done(m);
    }
}

// Enter or Space on a highlighted hotspot chooses it as a release over it
// would: nothing drawn, the value returned, the highlight gone with the menu.
TEST_F(MenuKeys, EnterAndSpaceChooseTheHighlightedHotspot)
{
    const struct {
        int moves;  // presses of Down after the first key
        int key;
        int chosen;
    } cases[] = {{0, KEY_ENTER, CHOICE_PLAY}, {1, KEY_SPACE, CHOICE_HELP}, {2, KEY_ENTER_PAD, CHOICE_QUIT}};
    for (const auto &c : cases) {
        pressmenu m = menu(main_spots);
        int choice = -1;
        tap(KEY_ENTER);  // shows the highlight, chooses nothing
        ASSERT_FALSE(main_step(m, choice));
        for (int i = 0; i < c.moves; i++) {
            tap(KEY_DOWN);
            ASSERT_FALSE(main_step(m, choice));
        }
        fill_picture(7);
        tap(c.key);
        ASSERT_TRUE(main_step(m, choice));
        EXPECT_EQ(choice, c.chosen);
        EXPECT_EQ(count_in_rows(game_picture(), 0, 479, 7), 640 * 480) << "nothing drawn";
        done(m);
        EXPECT_EQ(picture_to_show(), game_picture()) << "the highlight goes with the menu";
    }
}

// The pointer moving takes the highlight away; Alt+Enter chooses nothing.
TEST_F(MenuKeys, PointerMoveAndAltEnter)
{
    pressmenu m = menu(main_spots);
    int choice = -1;
    mouse_x = 300;
    mouse_y = 300;
    ASSERT_FALSE(main_step(m, choice));
    tap(KEY_TAB);
    ASSERT_FALSE(main_step(m, choice));
    EXPECT_EQ(lit(main_spots), 0);
    key[KEY_ALT] = 1;
    tap(KEY_ENTER);
    key[KEY_ALT] = 0;
    ASSERT_FALSE(main_step(m, choice)) << "Alt+Enter is the full-screen key";
    EXPECT_EQ(lit(main_spots), 0);
    mouse_x = 301;
    ASSERT_FALSE(main_step(m, choice));
    EXPECT_EQ(lit(main_spots), -1);
    tap(KEY_ENTER);
    ASSERT_FALSE(main_step(m, choice)) << "Enter after a pointer move only shows the highlight";
    EXPECT_EQ(lit(main_spots), 0);
    done(m);
}

// At the difficulty menu a code's letters held meanwhile count, Escape still
// leaves, and Enter chooses the highlighted difficulty.
TEST_F(MenuKeys, DifficultyByKeysWithALevelCode)
{
    pressmenu m = menu(difi_spots);
    int choice = -1;
    tap(KEY_TAB);
    ASSERT_FALSE(difi_step(m, choice));
    tap(KEY_TAB);
    for (int k : {KEY_T, KEY_O, KEY_F}) {
        key[k] = 1;
        keyboard_lowlevel_callback(k);
    }
    ASSERT_FALSE(difi_step(m, choice));
    EXPECT_EQ(lit(difi_spots), 1);
    EXPECT_EQ(glolevel, 12);
    tap(KEY_ENTER);
    ASSERT_TRUE(difi_step(m, choice));
    EXPECT_EQ(choice, 1);
    done(m);

    m = menu(difi_spots);
    tap(KEY_TAB);
    ASSERT_FALSE(difi_step(m, choice));
    key[KEY_ESC] = 1;
    ASSERT_TRUE(difi_step(m, choice));
    EXPECT_EQ(choice, NO_GAME);
    done(m);
}

}  // namespace
