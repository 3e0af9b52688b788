// A gamepad on Linux, through Allegro's /dev/input/js* driver: the machine has
// none, so a preloaded library (fakepad.cpp) makes /dev/input/js0 exist for
// the game and the test scripts the pad's events.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "harness.h"
#include "menukeys.h"

namespace {

// The fake pad's numbering, the common Xbox-style pad's on Linux.
const int A = 0, B = 1, START = 7;
const int STICK_X = 0, STICK_Y = 1, DPAD_X = 6, DPAD_Y = 7;
const int FULL = 32767;

class Pad : public GameWindow {
protected:
    void SetUp() override
    {
        char dir_name[] = "/tmp/catchline-pad-XXXXXX";
        ASSERT_NE(mkdtemp(dir_name), nullptr);
        dir = dir_name;
        ASSERT_EQ(mkfifo((dir + "/control").c_str(), 0600), 0);
        GameWindow::SetUp();
        game_env = {"LD_PRELOAD=" + fakepad_library(), "CATCHLINE_FAKEPAD=" + dir + "/control",
                    "CATCHLINE_FAKEPAD_LOG=" + dir};
    }
    void TearDown() override
    {
        GameWindow::TearDown();
        EXPECT_EQ(std::system(("rm -rf " + dir).c_str()), 0);
    }
    void plugged_from_the_start() { game_env.push_back("CATCHLINE_FAKEPAD_PLUGGED=1"); }
    // One command to the pad (the game holds the FIFO open from its start).
    void pad(const std::string &command)
    {
        int fd = -1;
        wait_for([&] { return (fd = open((dir + "/control").c_str(), O_WRONLY | O_NONBLOCK)) >= 0; }, 5);
        ASSERT_GE(fd, 0) << "the pad's FIFO has no reader";
        std::string line = command + "\n";
        EXPECT_EQ(write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        close(fd);
    }
    // How often the game has opened the pad's node.
    int opens()
    {
        std::ifstream f(dir + "/opens");
        std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        return static_cast<int>(std::count(all.begin(), all.end(), '\n'));
    }
    // The fake's count of events sent and read by the game.
    std::pair<long, long> events()
    {
        std::ifstream f(dir + "/events");
        long sent = -1, taken = -2;
        f >> sent >> taken;
        return {sent, taken};
    }
    // One event to the open pad; returns once it is sent.
    void pad_event(const std::string &command)
    {
        long before = events().first;
        pad(command);
        EXPECT_TRUE(wait_for([&] { return events().first > before; }, 5)) << command << " never sent";
    }
    // Waits until the game has read every event sent: a button let go is seen
    // before it is pressed again (the game samples the pad's state).
    void pad_seen()
    {
        EXPECT_TRUE(wait_for([&] { auto e = events(); return e.first == e.second; }, 5)) << "events unread";
    }
    // Holds a button (or an axis at value) until pred holds, then lets it go.
    bool hold_until(const std::string &what, int value, const std::function<bool(const shot &)> &pred,
                    double seconds = 10)
    {
        pad_event(what + " " + std::to_string(value));
        bool seen = wait_shot(pred, seconds);
        pad_event(what + " 0");
        pad_seen();
        return seen;
    }
    bool button_until(int b, const std::function<bool(const shot &)> &pred, double seconds = 10)
    {
        return hold_until("button " + std::to_string(b), 1, pred, seconds);
    }
    std::function<bool(const shot &)> lit(const char *sheet, spot sp)
    {
        std::string path = root + "/" + sheet;
        return [path, sp](const shot &s) { return lit_on(s, path, sp); };
    }
    std::function<bool(const shot &)> quadrant(const char *sheet)
    {
        return [this, sheet](const shot &s) { return shows(s, sheet); };
    }
    static bool level_drawn(const shot &s) { return count_colour(s, rgb{0, 0, 255}) > 5000; }
    std::string dir;
};

// Trail pixels left of the start column and below its row: the line went left
// from the start, then turned down.
int turned_down(const shot &s)
{
    int n = 0;
    for (int y = 243; y < 480; y++)
        for (int x = 0; x < 318; x++)
            n += is_trail(s.at(x, y));
    return n;
}

TEST_F(Pad, ChoosesPlayAndHardSteersPausesAndLeaves)
{
    plugged_from_the_start();
    open_main_menu();
    ASSERT_TRUE(button_until(A, lit(MAIN_SHEET, PLAY_SPOT))) << "A shows the highlight on PLAY";
    ASSERT_TRUE(button_until(A, quadrant(DIFI_SHEET))) << "A chooses PLAY";
    ASSERT_TRUE(hold_until("axis " + std::to_string(DPAD_Y), FULL, lit(DIFI_SHEET, EASY_SPOT)));
    ASSERT_TRUE(hold_until("axis " + std::to_string(DPAD_Y), FULL, lit(DIFI_SHEET, NORMAL_SPOT)));
    ASSERT_TRUE(hold_until("axis " + std::to_string(STICK_X), FULL, lit(DIFI_SHEET, HARD_SPOT)))
        << "the left stick moves the highlight too";
    ASSERT_TRUE(button_until(A, level_drawn)) << "A chooses HARD";
    // The d-pad starts the level and steers left; the stick turns the line down.
    // In slow motion (S and L held): at HARD's full pace the line can reach the
    // edge before a loaded machine's next screenshot has shown it going left.
    xdo("keydown s l");
    pad("axis " + std::to_string(DPAD_X) + " " + std::to_string(-FULL));
    bool left = wait_shot([](const shot &s) { return head_left(&s.at(0, 240)) >= 0 && head_left(&s.at(0, 240)) < 300; }, 10);
    pad("axis " + std::to_string(STICK_Y) + " " + std::to_string(FULL));
    pad("axis " + std::to_string(DPAD_X) + " 0");
    bool down = wait_shot([](const shot &s) { return turned_down(s) > 5; }, 10);
    pad("axis " + std::to_string(STICK_Y) + " 0");
    xdo("keyup s l");
    ASSERT_TRUE(left) << "the d-pad steers left";
    ASSERT_TRUE(down) << "the left stick turns the line down";
    ASSERT_TRUE(button_until(START, paused_look)) << "Start pauses";
    shot paused;
    ASSERT_TRUE(wait_still(paused, 0.5, 5)) << "nothing moves while paused";
    EXPECT_TRUE(paused_look(paused));
    EXPECT_FALSE(button_until(START, [](const shot &s) { return !paused_look(s); }, 0.5)) << "only a direction resumes";
    ASSERT_TRUE(hold_until("axis " + std::to_string(DPAD_X), -FULL, [](const shot &s) { return !paused_look(s); }))
        << "a direction resumes";
    ASSERT_TRUE(button_until(B, quadrant(MAIN_SHEET))) << "B leaves to the main menu";
    press_close_button();
    EXPECT_EQ(wait_exit(5), 0);
}

TEST_F(Pad, PluggedInAfterTheStartIsFound)
{
    open_main_menu();
    EXPECT_EQ(opens(), 0);
    pad("plug");
    ASSERT_TRUE(wait_for([&] { return opens() > 0; }, 5)) << "the waiting menu looks for pads now and then";
    ASSERT_TRUE(button_until(A, lit(MAIN_SHEET, PLAY_SPOT)));
    ASSERT_TRUE(button_until(A, quadrant(DIFI_SHEET)));
    ASSERT_TRUE(button_until(B, quadrant(MAIN_SHEET))) << "B acts as Escape";
    press_close_button();
    EXPECT_EQ(wait_exit(5), 0);
}

TEST_F(Pad, PulledOutInPlayPauses)
{
    plugged_from_the_start();
    open_main_menu();
    menu_to_level(0);
    pad("axis " + std::to_string(DPAD_X) + " " + std::to_string(-FULL));
    bool moving = wait_shot([](const shot &s) { return head_left(&s.at(0, 240)) >= 0; }, 10);
    pad("axis " + std::to_string(DPAD_X) + " 0");
    ASSERT_TRUE(moving) << "the pad steers";
    pad("unplug");
    ASSERT_TRUE(wait_shot(paused_look, 5)) << "the game pauses as the pad goes";
    EXPECT_TRUE(alive());
    ASSERT_TRUE(hold_key_until("Left", [](const shot &s) { return !paused_look(s); })) << "the keys go on";
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
    pad("plug");
    ASSERT_TRUE(wait_for([&] { return opens() > 1; }, 5)) << "found again";
    ASSERT_TRUE(button_until(A, lit(MAIN_SHEET, PLAY_SPOT)));
    press_close_button();
    EXPECT_EQ(wait_exit(5), 0);
}

// A pad pulled out at a menu is no reason to pause the game that follows.
TEST_F(Pad, PulledOutAtAMenuDoesNotPauseTheNextGame)
{
    plugged_from_the_start();
    open_main_menu();
    ASSERT_TRUE(button_until(A, lit(MAIN_SHEET, PLAY_SPOT))) << "the pad is read";
    pad("unplug");
    menu_to_level(0);
    shot still;
    ASSERT_TRUE(wait_still(still, 0.3, 5));
    ASSERT_TRUE(hold_key_until("Left", [&](const shot &s) { return head_left(&s.at(0, 240)) >= 0; }));
    EXPECT_FALSE(wait_shot(paused_look, 0.5)) << "paused for a pad gone at the menu";
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
    press_close_button();
    EXPECT_EQ(wait_exit(5), 0);
}

}  // namespace
