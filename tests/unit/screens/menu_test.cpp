/*
 * Checks both menus by running their steps one iteration at a time, with the pointer, buttons and
 * keys set directly in Allegro's globals. After a step the tests look at the choice handed back,
 * the armed flag and the pixels left on the screen picture. Input and level are global state, so
 * the fixtures reset them before and after each test, and a case that types a code also resets
 * them itself. The closing test swaps the art for bad files and expects the program to exit.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "headless.h"
#include "program/inputwatch.h"
#include "program/quit.h"
#include "rules/levelcodes.h"
#include "screens/idlepause.h"
#include "screens/menus.h"
#include "screens/screenart.h"
#include "screens/screens.h"

namespace {

// Cannot clash with a real result, since shown() gives 0 to 3 for the four quadrants.
const int NOTHING = -1;  // the step drew nothing
// Lies outside 100 to 103, the fill values of the sheet, so an undrawn screen is never taken for a
// quadrant.
const int UNTOUCHED = 7; // what the screen holds before a step

// A press sheet whose quadrant k (0 idle, 1 to 3 held) is filled with 100 + k,
// so the screen tells which quadrant a step showed.
class PressMenu : public testing::Test {
protected:
    void SetUp() override
    {
        release_input();
        sheet = create_bitmap(1280, 960);
        // k % 2 picks the column and k / 2 the row, so k = 3 fills (640, 480) to (1279, 959).
        // rectfill includes both corners, hence 639 and 479.
        for (int k = 0; k < 4; k++)
            rectfill(sheet, (k % 2) * 640, (k / 2) * 480, (k % 2) * 640 + 639, (k / 2) * 480 + 479, 100 + k);
    }
    void TearDown() override
    {
        // The sheet belongs to the fixture. Tests that use menu() must not pass the result to
        // close_menu, which would release the same bitmap a first time.
        destroy_bitmap(sheet);
        release_input();
    }
    pressmenu menu(const hotspot *spots) { return pressmenu{sheet, spots, 0, game_picture()}; }
    // The quadrant on the screen, NOTHING if the step drew nothing.
    static int shown()
    {
        // Two opposite corners stand for the whole screen. NOTHING is only meaningful if the test
        // called fill_picture(UNTOUCHED) before the step, as an earlier drawing would otherwise
        // still be there.
        int v = getpixel(game_picture(), 0, 0);
        EXPECT_EQ(getpixel(game_picture(), 639, 479), v) << "a whole quadrant is shown";
        return v == UNTOUCHED ? NOTHING : v - 100;
    }
    // buttons is a bit mask as in Allegro's mouse_b: 1 left, 2 right, 4 middle, so 3 is left and
    // right together.
    static void pointer(int x, int y, int buttons)
    {
        mouse_x = x;
        mouse_y = y;
        mouse_b = buttons;
    }
    BITMAP *sheet = nullptr;
};

// armed is put into the menu before the step and armed_after is expected once it has run; quadrant
// is what shown() must report.
struct step_case {
    const char *what;
    int armed, x, y, buttons;
    int chosen;  // -1: no choice
    int quadrant, armed_after;
};

TEST_F(PressMenu, MainMenuStepFollowsThePointerAndTheLeftButton)
{
    // A release counts only when armed is already 1: at (30, 150) with no button, armed 1 chooses
    // play and draws nothing, while armed 0 just shows the idle quadrant. Bounds are exclusive, so
    // x = 25 and x = 165 miss play but 26 and 164 hit it.
    const step_case cases[] = {
        {"held in play", 0, 30, 150, 1, -1, 1, 1},
        {"held in help", 0, 200, 400, 1, -1, 2, 1},
        {"held in quit", 0, 500, 50, 1, -1, 3, 1},
        {"left and right held in help", 0, 200, 400, 3, -1, 2, 1},
        {"released in play", 1, 30, 150, 0, CHOICE_PLAY, NOTHING, 1},
        {"released in help", 1, 200, 400, 0, CHOICE_HELP, NOTHING, 1},
        {"released in quit", 1, 500, 50, 0, CHOICE_QUIT, NOTHING, 1},
        {"resting on play, never pressed", 0, 30, 150, 0, -1, 0, 0},
        {"held outside", 1, 300, 300, 1, -1, 0, 0},
        {"released outside", 1, 300, 300, 0, -1, 0, 0},
        {"right button alone on play", 0, 30, 150, 2, -1, 0, 0},
        {"middle button alone on quit", 0, 500, 50, 4, -1, 0, 0},
        {"on the left bound of play", 0, 25, 150, 1, -1, 0, 0},
        {"first column inside play", 0, 26, 150, 1, -1, 1, 1},
        {"last column inside play", 0, 164, 150, 1, -1, 1, 1},
        {"on the right bound of play", 0, 165, 150, 1, -1, 0, 0},
        {"on the top bound of quit", 0, 500, 15, 1, -1, 0, 0},
        {"on the bottom bound of help", 0, 200, 416, 1, -1, 0, 0},
    };
    for (const auto &c : cases) {
        fill_picture(UNTOUCHED);
        pressmenu m = menu(main_spots);
        m.armed = c.armed;
        pointer(c.x, c.y, c.buttons);
        int choice = -1;
        int done = menu_step(m, choice);
        EXPECT_EQ(done, c.chosen >= 0) << c.what;
        // choice is compared only after a finished step; otherwise the return value alone says
        // that nothing was chosen.
        if (done) {
            EXPECT_EQ(choice, c.chosen) << c.what;
        }
        EXPECT_EQ(shown(), c.quadrant) << c.what;
        EXPECT_EQ(m.armed, c.armed_after) << c.what;
    }
}

TEST_F(PressMenu, SequencesOfIterations)
{
    int choice = -1;
    // Pressed on play, dragged onto help and released there: help.
    pressmenu m = menu(main_spots);
    pointer(30, 150, 1);
    EXPECT_FALSE(menu_step(m, choice));
    pointer(200, 400, 1);
    EXPECT_FALSE(menu_step(m, choice));
    EXPECT_EQ(shown(), 2);
    pointer(200, 400, 0);
    ASSERT_TRUE(menu_step(m, choice));
    EXPECT_EQ(choice, CHOICE_HELP);

    // Pressed on quit, released outside: nothing chosen, and resting on quit
    // afterwards chooses nothing either.
    m = menu(main_spots);
    pointer(500, 50, 1);
    EXPECT_FALSE(menu_step(m, choice));
    // The step outside is what clears armed. Without it the later rest on quit, with the button
    // up, would look like a release there.
    pointer(300, 300, 0);
    EXPECT_FALSE(menu_step(m, choice));
    EXPECT_EQ(shown(), 0);
    pointer(500, 50, 0);
    EXPECT_FALSE(menu_step(m, choice));
    EXPECT_EQ(m.armed, 0);

    // A press that began outside arms as soon as the pointer enters a hotspot.
    m = menu(main_spots);
    pointer(300, 300, 1);
    EXPECT_FALSE(menu_step(m, choice));
    pointer(30, 150, 1);
    EXPECT_FALSE(menu_step(m, choice));
    pointer(30, 150, 0);
    ASSERT_TRUE(menu_step(m, choice));
    EXPECT_EQ(choice, CHOICE_PLAY);
}

// R (or a pad's top face button) at the main menu is the records, drawing
// nothing; at the difficulty menu it is only a letter of the level codes.
TEST_F(PressMenu, RAtTheMainMenuChoosesTheRecords)
{
    // keyboard_lowlevel_callback is a function pointer in Allegro, so the watcher has to be
    // installed before the test calls through it.
    watch_input_and_focus();
    pressmenu m = menu(main_spots);
    int choice = -1;
    pointer(300, 300, 0);
    EXPECT_FALSE(main_step(m, choice));
    fill_picture(UNTOUCHED);
    keyboard_lowlevel_callback(KEY_R);
    // Bit 0x80 marks a release. The key is up again before main_step runs, so the step has to act
    // on the recorded press, not on a key still held.
    keyboard_lowlevel_callback(KEY_R | 0x80);
    ASSERT_TRUE(main_step(m, choice));
    EXPECT_EQ(choice, CHOICE_RECORDS);
    EXPECT_EQ(count_in_rows(game_picture(), 0, 479, UNTOUCHED), 640 * 480);
    m = menu(difi_spots);
    keyboard_lowlevel_callback(KEY_R);
    keyboard_lowlevel_callback(KEY_R | 0x80);
    choice = -1;
    EXPECT_FALSE(difi_step(m, choice));
    EXPECT_EQ(choice, -1);
    release_input();
}

TEST_F(PressMenu, MainMenuGivesQuitWhenTheWindowIsClosed)
{
    fill_picture(UNTOUCHED);
    quit_requested = QUIT_BY_CLOSE;
    EXPECT_EQ(mainmenu(), CHOICE_QUIT);
}

TEST_F(PressMenu, RealPressSheetsLoadAndShowTheirIdleQuadrant)
{
    for (const char *path : {"art/menu.bmp", "art/dificulty.bmp"}) {
        pressmenu m = open_menu(path, main_spots, game_picture());
        int choice;
        // With the button up and the menu not armed, the idle quadrant is shown wherever the
        // pointer is, so using main_spots for both sheets does no harm. That quadrant is the
        // sheet's top left, which is why the same coordinates serve for screen and sheet.
        pointer(320, 470, 0);
        menu_step(m, choice);
        EXPECT_EQ(getpixel(game_picture(), 320, 240), getpixel(m.sheet, 320, 240)) << path;
        close_menu(m);
    }
}

// ---------------------------------------------------------------------------

class DifficultyMenu : public PressMenu {
protected:
    void SetUp() override
    {
        PressMenu::SetUp();
        glolevel = 1;
    }
    void TearDown() override
    {
        glolevel = 1;
        PressMenu::TearDown();
    }
    // Takes capitals A to Z only, as each letter is an offset from KEY_A. Keys stay down until
    // release_input, so successive calls add up.
    static void hold(const char *letters)
    {
        for (const char *c = letters; *c; c++)
            key[KEY_A + (*c - 'A')] = 1;
    }
};

TEST_F(DifficultyMenu, EscapeOnEntryReturnsBeforeDrawing)
{
    fill_picture(UNTOUCHED);
    key[KEY_ESC] = 1;
    EXPECT_EQ(difimenu(), NO_GAME);
    EXPECT_EQ(shown(), NOTHING);
}

TEST_F(DifficultyMenu, EscapeWinsOverAReleaseOnAnArmedHotspot)
{
    pressmenu m = menu(difi_spots);
    m.armed = 1;
    pointer(100, 200, 0);
    key[KEY_ESC] = 1;
    // Starts at 0, the value a release at this point would choose, so the check shows that Escape
    // replaced it.
    int choice = 0;
    ASSERT_TRUE(difi_step(m, choice));
    EXPECT_EQ(choice, NO_GAME);
}

TEST_F(DifficultyMenu, EachDifficultyByPressAndRelease)
{
    // Difficulty d is pressed in quadrant d + 1, because quadrant 0 is the idle one: (364, 361)
    // shows quadrant 2 and chooses 1.
    const struct { int x, y, difficulty; } spots[] = {{38, 176, 0}, {364, 361, 1}, {500, 400, 2}};
    for (const auto &s : spots) {
        pressmenu m = menu(difi_spots);
        int choice = -1;
        pointer(s.x, s.y, 1);
        EXPECT_FALSE(difi_step(m, choice));
        EXPECT_EQ(shown(), s.difficulty + 1);
        pointer(s.x, s.y, 0);
        ASSERT_TRUE(difi_step(m, choice));
        EXPECT_EQ(choice, s.difficulty);
    }
}

TEST_F(DifficultyMenu, LevelCodes)
{
    // The first fourteen rows must stay in level order from 2 to 15, because the levelcode loop
    // below finds the code of a level at cases[level - 2].
    const struct { const char *held; int level; } cases[] = {
        {"KEM", 2}, {"FIG", 3}, {"NUB", 4}, {"JOT", 5}, {"ZAP", 6}, {"WIX", 7}, {"DYK", 8},
        {"HUN", 9}, {"MAQ", 10}, {"GEV", 11}, {"TOF", 12}, {"BRY", 13}, {"CUZ", 14}, {"VUD", 15},
        {"HUNXQ", 9},     // extra keys do not spoil a code
        {"HU", 1},        // two of three letters
        {"ABC", 1},       // no code
        {"VUDKEM", 2},    // two complete codes: the lower level
        {"BRYCUZ", 13},
    };
    for (const auto &c : cases) {
        release_input();
        glolevel = 1;
        hold(c.held);
        pressmenu m = menu(difi_spots);
        int choice;
        pointer(300, 100, 0);
        EXPECT_FALSE(difi_step(m, choice));
        EXPECT_EQ(glolevel, c.level) << c.held;
        // complete_code reads the letters from KEY_A onwards and gives 0 for no code, whereas
        // glolevel then keeps its 1. The cast drops the volatile of Allegro's key array.
        EXPECT_EQ(complete_code(const_cast<const char *>(&key[KEY_A])), c.level == 1 ? 0 : c.level) << c.held;
    }
    for (int level = 2; level <= 15; level++)
        EXPECT_STREQ(levelcode(level), cases[level - 2].held) << "the code play shows for " << level;
    EXPECT_EQ(levelcode(1), nullptr);
}

TEST_F(DifficultyMenu, CodeTakesEffectDuringAPressAndSurvivesEscape)
{
    pressmenu m = menu(difi_spots);
    int choice = -1;
    hold("HUN");
    pointer(100, 200, 1);
    EXPECT_FALSE(difi_step(m, choice));
    EXPECT_EQ(glolevel, 9);
    // Letting go of the letters must not undo the level: the release that follows chooses
    // difficulty 0 with glolevel still 9.
    release_input();
    pointer(100, 200, 0);
    ASSERT_TRUE(difi_step(m, choice));
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(glolevel, 9);

    m = menu(difi_spots);
    // A second code replaces the level left by the first, 9 becoming 7, and leaving by Escape
    // keeps it.
    hold("WIX");
    EXPECT_FALSE(difi_step(m, choice));
    key[KEY_ESC] = 1;
    ASSERT_TRUE(difi_step(m, choice));
    EXPECT_EQ(choice, NO_GAME);
    EXPECT_EQ(glolevel, 7);
}

TEST_F(DifficultyMenu, CodesCountOnlyAtThisMenu)
{
    hold("HUN");
    pressmenu m = menu(main_spots);
    int choice;
    menu_step(m, choice);
    // Escape held makes help() return after drawing instead of waiting for a key.
    key[KEY_ESC] = 1;
    help();
    EXPECT_EQ(glolevel, 1);
}

// ---------------------------------------------------------------------------

// A bad art file ends the program with a line naming the file, status 1.
TEST(ArtLoading, BadFilesStopWithAMessage)
{
    // A writable array, since mkdtemp replaces the X's in place.
    char dir[] = "/tmp/catchline-art-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string d = dir;
    // The copied level picture is readable but 640x480, so menu.bmp fails on its size; the other
    // files are absent and fail on reading. The relative source path needs the test to run from
    // the directory that holds art.
    ASSERT_EQ(std::system(("mkdir -p " + d + "/art && cp art/l1.bmp " + d + "/art/menu.bmp").c_str()), 0);
    // EXPECT_EXIT runs its statement in a child process, so the chdir leaves this process where it
    // was. If chdir failed, the statement would end without exiting and the check would fail.
    EXPECT_EXIT({ if (chdir(dir) == 0) mainmenu(); }, testing::ExitedWithCode(1),
                "catchline: art/menu.bmp: is 640x480; expected a 1280x960 8-bit BMP picture");
    EXPECT_EXIT({ if (chdir(dir) == 0) difimenu(); }, testing::ExitedWithCode(1),
                "catchline: art/dificulty.bmp: cannot read it; expected a 1280x960 8-bit BMP picture");
    EXPECT_EXIT({ if (chdir(dir) == 0) help(); }, testing::ExitedWithCode(1),
                "catchline: art/glyph.pcx: cannot read it; expected an 8-bit PCX bitmap font from space to Z");
    EXPECT_EXIT({ if (chdir(dir) == 0) play_game(0); }, testing::ExitedWithCode(1),
                "catchline: art/glyph.pcx: cannot read it; expected an 8-bit PCX bitmap font from space to Z");
    EXPECT_EQ(std::system(("rm -rf " + d).c_str()), 0);
}

}  // namespace
