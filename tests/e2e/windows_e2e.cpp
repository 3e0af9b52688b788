// The Windows build under Wine, in its own Xvfb: started by tests/windows_test.sh
// with CATCHLINE_WIN_DIR set to the unpacked zip's catchline folder. Wine opens
// the window centred on the 1024x768 screen; the harness finds it by its name.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "harness.h"

namespace {

class Windows : public GameWindow {
protected:
    void SetUp() override
    {
        GameWindow::SetUp();
        const char *d = std::getenv("CATCHLINE_WIN_DIR");
        if (!d)
            GTEST_SKIP() << "run by tests/windows_test.sh, which sets CATCHLINE_WIN_DIR";
        dir = d;
    }
    void start_exe(const std::string &cwd)
    {
        launch_command({"wine", dir + "/catchline.exe"}, cwd);
    }
    // Wine 8 in Xvfb can hold a button's release back from DirectInput until
    // the next input event (the first build, which polled without pausing,
    // shows the same): after the release the pointer moves by a pixel now and
    // then, as a hand on a mouse does, until the next screen shows.
    bool click_until(const char *sheet, int k, int x, int y, const std::function<bool(const shot &)> &next)
    {
        choose(sheet, k, x, y);
        for (int i = 0; i < 50; i++) {
            if (wait_shot(next, 0.2))
                return true;
            xdo(i % 2 ? "mousemove_relative -- -1 0" : "mousemove_relative 1 0");
        }
        return false;
    }
    std::string dir;
};

// The main menu pixel for pixel, PLAY, EASY, a level that moves, and the close
// button ending the game with status 0.
TEST_F(Windows, PlaysLikeTheLinuxGame)
{
    start_exe(dir);
    ASSERT_TRUE(find_window(30)) << game_stderr();
    ASSERT_TRUE(wait_shot([&](const shot &s) { return match(s, root + "/" + MAIN_SHEET, 0, 0) == 1.0; }, 20))
        << "the main menu's idle quadrant, every pixel";
    ASSERT_TRUE(click_until(MAIN_SHEET, 1, 90, 160, [&](const shot &s) { return shows(s, DIFI_SHEET); }))
        << "PLAY leads to the difficulty menu";
    ASSERT_TRUE(click_until(DIFI_SHEET, 1, difficulty_points[0].x, difficulty_points[0].y, [](const shot &s) { return count_colour(s, rgb{0, 0, 255}) > 5000; }))
        << "EASY starts level 1 with its balls";
    shot start = grab();
    EXPECT_TRUE(hold_key_until("Left", [&](const shot &s) { return differing(s, start) > 1000; }))
        << "the balls move once an arrow key is held";
    press_close_button();
    EXPECT_EQ(wait_exit(15), 0);
}

// Started where there is no art: the message reaches the player in a message
// box (answered here) and on stderr, and the game ends with status 1.
TEST_F(Windows, MissingArtIsToldInAMessageBox)
{
    char empty[] = "/tmp/catchline-win-noart-XXXXXX";
    ASSERT_NE(mkdtemp(empty), nullptr);
    start_exe(empty);
    unsigned long box = find_other("catchline", 30);
    ASSERT_NE(box, 0u) << "a message box titled catchline";
    focus(box);
    xdo("keydown Return sleep 0.2 keyup Return");
    EXPECT_EQ(wait_exit(15), 1);
    EXPECT_NE(game_stderr().find("catchline: art/menu.bmp: cannot read it; expected a 1280x960 8-bit BMP picture"),
              std::string::npos)
        << game_stderr();
    rmdir(empty);
}

}  // namespace
