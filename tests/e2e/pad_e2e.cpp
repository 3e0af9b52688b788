// A gamepad on Linux, through Allegro's /dev/input/js* driver: the machine has
// none, so a preloaded library (fakepad.cpp) makes /dev/input/js0 exist for
// the game and the test scripts the pad's events. The fake is an Xbox pad
// unless told to be another (CATCHLINE_FAKEPAD_KIND).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
    void pad_kind(const std::string &kind) { game_env.push_back("CATCHLINE_FAKEPAD_KIND=" + kind); }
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
    // A level's start wait: drawn, and no trail anywhere yet.
    static bool level_waits(const shot &s)
    {
        return level_drawn(s) && std::none_of(s.px.begin(), s.px.end(), is_trail);
    }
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
    // In slow motion (S and L held) until the pause: at HARD's full pace the
    // line can reach the edge before a loaded machine's next screenshot has
    // shown it going left, or before Start has come.
    // HARD's twenty balls can meet the line before it turns (the green ball
    // ends the line): the level starts over and the line sets off again, up
    // to three rounds. A line that goes on without turning fails all three.
    bool left = false, down = false;
    for (int round = 0; round < 3 && !down; round++) {
        if (round > 0) {
            // At full pace a line still running meets an edge at once.
            xdo("keyup s l");
            ASSERT_TRUE(wait_shot(level_waits, 15)) << "the level started over, round " << round;
        }
        xdo("keydown s l");
        pad("axis " + std::to_string(DPAD_X) + " " + std::to_string(-FULL));
        left = wait_shot([](const shot &s) { return head_left(s) >= 0 && head_left(s) < 300; }, 10);
        pad("axis " + std::to_string(STICK_Y) + " " + std::to_string(FULL));
        pad("axis " + std::to_string(DPAD_X) + " 0");
        down = left && wait_shot([](const shot &s) { return turned_down(s) > 5; }, 10);
        pad("axis " + std::to_string(STICK_Y) + " 0");
    }
    ASSERT_TRUE(left) << "the d-pad steers left";
    ASSERT_TRUE(down) << "the left stick turns the line down";
    bool paused_by_start = button_until(START, paused_look);
    xdo("keyup s l");
    ASSERT_TRUE(paused_by_start) << "Start pauses";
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
    bool moving = wait_shot([](const shot &s) { return head_left(s) >= 0; }, 10);
    pad("axis " + std::to_string(DPAD_X) + " 0");
    ASSERT_TRUE(moving) << "the pad steers";
    pad("unplug");
    ASSERT_TRUE(wait_shot(paused_look, 5)) << "the game pauses as the pad goes";
    EXPECT_TRUE(alive());
    ASSERT_TRUE(hold_key_until("Left", [](const shot &s) { return !paused_look(s); })) << "the keys go on";
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
    int opened = opens();
    pad("plug");
    ASSERT_TRUE(wait_for([&] { return opens() > opened; }, 5)) << "found again";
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
    ASSERT_TRUE(hold_key_until("Left", [&](const shot &s) { return head_left(s) >= 0; }));
    EXPECT_FALSE(wait_shot(paused_look, 0.5)) << "paused for a pad gone at the menu";
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
    press_close_button();
    EXPECT_EQ(wait_exit(5), 0);
}

// One input of a pad: a command to the fake ("button N", "axis N", "tilt
// N") and the values it takes pressed and at rest.
struct pad_input {
    const char *what;
    int pressed, at_rest;
};

// Each pad as its Linux driver numbers it (see fakepad.cpp), with the places
// that matter: the face buttons by position, the left stick, the d-pad
// (a hat or BTN_DPAD_* buttons) and what must do nothing.
struct labelled_pad {
    const char *kind;
    int bottom, right, select, start;
    pad_input dpad_left, dpad_down;
    std::vector<pad_input> idle;  // the triggers (buttons and axes) and a tilt
};

const int STICK_LEFT_X = 0, STICK_LEFT_Y = 1;

const labelled_pad PADS[] = {
    {"xbox", 0, 1, 6, 7, {"axis 6", -FULL, 0}, {"axis 7", FULL, 0}, {{"axis 2", FULL, -FULL}, {"axis 5", FULL, -FULL}}},
    {"dualsense",
     0,
     1,
     8,
     9,
     {"axis 6", -FULL, 0},
     {"axis 7", FULL, 0},
     {{"button 6", 1, 0},
      {"button 7", 1, 0},
      {"axis 2", FULL, -FULL},
      {"axis 5", FULL, -FULL},
      {"tilt 0", -FULL, 0},
      {"tilt 1", -FULL, 0}}},
    {"switchpro", 0, 1, 9, 10, {"button 16", 1, 0}, {"button 15", 1, 0}, {{"button 7", 1, 0}, {"button 8", 1, 0}}},
};

// Test names and failures name the pad by its kind.
void PrintTo(const labelled_pad &p, std::ostream *os)
{
    *os << p.kind;
}

class LabelledPad : public Pad, public testing::WithParamInterface<labelled_pad> {
protected:
    // Holds every input that must do nothing for a second; true when pred
    // was seen meanwhile. Lets them go and waits until the game has read it.
    bool idle_inputs_show(const std::function<bool(const shot &)> &pred)
    {
        for (const pad_input &i : GetParam().idle)
            pad_event(std::string(i.what) + " " + std::to_string(i.pressed));
        bool seen = wait_shot(pred, 1.0);
        for (const pad_input &i : GetParam().idle)
            pad_event(std::string(i.what) + " " + std::to_string(i.at_rest));
        pad_seen();
        return seen;
    }
    bool hold_input_until(const pad_input &i, const std::function<bool(const shot &)> &pred)
    {
        pad_event(std::string(i.what) + " " + std::to_string(i.pressed));
        bool seen = wait_shot(pred, 10);
        pad_event(std::string(i.what) + " " + std::to_string(i.at_rest));
        pad_seen();
        return seen;
    }
    std::string stick(int axis) { return "axis " + std::to_string(axis); }
};

// Trail pixels above the start row: the line has turned up.
int went_up(const shot &s)
{
    int n = 0;
    for (int y = 0; y < 238; y++)
        for (int x = 0; x < 640; x++)
            n += is_trail(s.at(x, y));
    return n;
}

// On each pad, by position: the bottom face button chooses, the right one and
// Select go back, Start pauses; the left stick and the d-pad steer; the
// triggers (L2 and R2 as buttons and axes, resting fully out) and the motion
// sensors' node do nothing in the menus, at the start wait or in play. Start
// pressed while the stick is held pauses, and the pause holds until a
// direction is pressed anew.
TEST_P(LabelledPad, ReadAsLabelled)
{
    const labelled_pad &p = GetParam();
    pad_kind(p.kind);
    plugged_from_the_start();
    open_main_menu();
    EXPECT_FALSE(idle_inputs_show([&](const shot &s) { return !shows(s, MAIN_SHEET); })) << "the main menu";
    ASSERT_TRUE(button_until(p.bottom, lit(MAIN_SHEET, PLAY_SPOT))) << "the bottom button shows the highlight";
    ASSERT_TRUE(button_until(p.bottom, quadrant(DIFI_SHEET))) << "the bottom button chooses PLAY";
    ASSERT_TRUE(button_until(p.right, quadrant(MAIN_SHEET))) << "the right button goes back";
    ASSERT_TRUE(button_until(p.bottom, lit(MAIN_SHEET, PLAY_SPOT)));
    ASSERT_TRUE(button_until(p.bottom, quadrant(DIFI_SHEET)));
    ASSERT_TRUE(button_until(p.select, quadrant(MAIN_SHEET))) << "Select goes back";
    ASSERT_TRUE(button_until(p.bottom, lit(MAIN_SHEET, PLAY_SPOT)));
    ASSERT_TRUE(button_until(p.bottom, quadrant(DIFI_SHEET)));
    EXPECT_FALSE(idle_inputs_show([&](const shot &s) { return !shows(s, DIFI_SHEET); })) << "the difficulty menu";
    ASSERT_TRUE(hold_input_until(p.dpad_down, lit(DIFI_SHEET, EASY_SPOT))) << "the d-pad moves the highlight";
    ASSERT_TRUE(hold_until(stick(STICK_LEFT_X), FULL, lit(DIFI_SHEET, NORMAL_SPOT))) << "the stick moves it";
    ASSERT_TRUE(hold_until(stick(STICK_LEFT_X), -FULL, lit(DIFI_SHEET, EASY_SPOT)));
    ASSERT_TRUE(button_until(p.bottom, level_drawn)) << "the bottom button chooses EASY";
    // Slow and frozen: the line crawls and meets no ball that moves, so
    // nothing ends the level while the test looks at it.
    xdo("keydown s l f r z");
    shot waiting;
    ASSERT_TRUE(wait_still(waiting, 0.3, 5));
    EXPECT_FALSE(idle_inputs_show([&](const shot &s) { return differing(s, waiting) > 0; }))
        << "the start wait goes on";
    ASSERT_TRUE(hold_input_until(p.dpad_left, [](const shot &s) {
        int x = head_left(s);
        return x >= 0 && x < 318;
    })) << "the d-pad starts the level and steers left";
    shot playing = grab();
    EXPECT_FALSE(idle_inputs_show([](const shot &s) { return paused_look(s) || went_up(s) > 0; }))
        << "play goes on, unpaused and unturned";
    EXPECT_TRUE(wait_shot([&](const shot &s) { return differing(s, playing) > 0 && !paused_look(s); }, 5))
        << "the line still runs";
    pad_event(stick(STICK_LEFT_Y) + " " + std::to_string(-FULL));
    ASSERT_TRUE(wait_shot([](const shot &s) { return went_up(s) > 2; }, 10)) << "the stick turns the line up";
    ASSERT_TRUE(button_until(p.start, paused_look)) << "Start pauses with the stick held";
    shot paused;
    EXPECT_TRUE(wait_still(paused, 1.0, 5)) << "and the pause holds while it stays held";
    EXPECT_TRUE(paused_look(paused));
    pad_event(stick(STICK_LEFT_Y) + " 0");
    pad_seen();
    EXPECT_FALSE(wait_shot([](const shot &s) { return !paused_look(s); }, 0.5)) << "letting go is no direction";
    ASSERT_TRUE(hold_until(stick(STICK_LEFT_X), -FULL, [](const shot &s) { return !paused_look(s); }))
        << "the stick pushed anew goes on";
    ASSERT_TRUE(button_until(p.right, quadrant(MAIN_SHEET))) << "the right button leaves the game";
    xdo("keyup s l f r z");
    press_close_button();
    EXPECT_EQ(wait_exit(5), 0);
}

INSTANTIATE_TEST_SUITE_P(Pads, LabelledPad, testing::ValuesIn(PADS),
                         [](const testing::TestParamInfo<labelled_pad> &info) { return std::string(info.param.kind); });

}  // namespace
