// Replays of the real game: the last try watched at the next start wait with
// W, checked on the command line, a damaged copy refused; a level's best clear
// watched from the records screen to its last picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness.h"

namespace {

namespace fs = std::filesystem;

// Rows of the picture above the line a replay shows at the bottom (on the
// window only).
const int ABOVE_THE_LINE = 430;

std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The trail's pixels in the picture, above the line at the bottom.
int trail_pixels(const shot &s)
{
    int n = 0;
    for (int y = 0; y < ABOVE_THE_LINE; y++)
        for (int x = 0; x < 640; x++)
            n += is_trail(s.at(x, y));
    return n;
}

class Replays : public GameWindow {
protected:
    std::string replays() const { return data_home + "/catchline/replays"; }
    // Runs the game without a display with args and this test's data_home.
    int run_alone(const std::string &args, std::string &out, std::string &err) const
    {
        out.clear();
        err.clear();
        return run_without_display(args, out, err, "XDG_DATA_HOME='" + data_home + "'");
    }
    // The desktop build's sample replays, made afresh into a folder of the test's.
    std::string samples()
    {
        std::string dir = data_home + "-samples";
        fs::create_directories(dir);
        const char *tool = std::getenv("CATCHLINE_SAMPLES_BIN");
        EXPECT_NE(tool, nullptr) << "CATCHLINE_SAMPLES_BIN names the replay samples' tool";
        std::string command = "cd '" + root + "' && '" + (tool ? tool : "false") + "' '" + dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return dir;
    }
};

// A try at EASY leaves its replay; W at the next start wait plays it on the
// window, and Escape brings the start wait back. The check plays it to the
// end it states; a copy with one byte changed is refused in one line.
TEST_F(Replays, WAtTheStartWaitWatchesTheLastTryAndTheCheckSaysWhatItCameTo)
{
    open_main_menu();
    menu_to_level(0);
    ASSERT_TRUE(hold_key_until("Left", [](const shot &s) { return trail_in_column(s, 0, 479) == 0 && head_left(s) < 318; }))
        << "the line sets off left";
    std::string last = replays() + "/last.replay";
    ASSERT_TRUE(wait_for([&] { return fs::exists(last); }, 30)) << "the try ended and its replay was kept";
    shot start;
    ASSERT_TRUE(wait_still(start, 0.3, 10)) << "the start wait again";
    xdo("key w");
    shot seen;
    bool trail = wait_shot([&](const shot &s) {
        seen = s;
        return differing(s, start) > 200;
    }, 10);
    ASSERT_TRUE(trail) << "the replay plays on the window";
    // For the README: the replay a little way in, its trail drawn.
    wait_shot([&](const shot &s) {
        seen = s;
        return trail_pixels(s) > 60;
    }, 5);
    keep_shot(seen, "replay");
    xdo("key Escape");
    ASSERT_TRUE(wait_shot([&](const shot &s) { return differing(s, start) == 0; }, 10))
        << "Escape brings the start wait back as it was";
    EXPECT_TRUE(alive()) << "the game goes on";
    press_close_button();
    EXPECT_EQ(wait_exit(10), 0);

    std::string out, err;
    EXPECT_EQ(run_alone("--check-replay '" + last + "'", out, err), 0) << err;
    EXPECT_EQ(out.rfind("catchline: replay of level 1 at EASY: hit, time ", 0), 0u) << out;
    EXPECT_NE(out.find(", no helper\n"), std::string::npos) << out;
    EXPECT_EQ(err, "");

    std::string bytes = read_file(last);
    ASSERT_GT(bytes.size(), 40u);
    bytes[bytes.size() / 2] ^= 0x10;
    std::string changed = data_home + "/changed.replay";
    std::ofstream(changed, std::ios::binary) << bytes;
    EXPECT_EQ(run_alone("--check-replay '" + changed + "'", out, err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    EXPECT_NE(err.find("cannot check the replay"), std::string::npos) << err;
}

// The window closed in the middle of a try: the try was played all the same,
// and its replay is a whole one, played to where it was left.
TEST_F(Replays, AWindowClosedMidTryLeavesAWholeReplay)
{
    open_main_menu();
    menu_to_level(0);
    ASSERT_TRUE(hold_key_until("Up", [](const shot &s) { return trail_in_column(s, 200, 238) > 10; }))
        << "the line runs up";
    press_close_button();
    EXPECT_EQ(wait_exit(10), 0);
    std::string out, err;
    EXPECT_EQ(run_alone("--check-replay '" + replays() + "/last.replay'", out, err), 0) << err;
    EXPECT_EQ(out.rfind("catchline: replay of level 1 at EASY: left, time ", 0), 0u) << out;
}

// A level's best clear, kept with its replay, is watched from the records
// screen (Enter on level 1), faster with +, to its last picture; Escape goes
// back to the table.
TEST_F(Replays, TheRecordsScreenWatchesALevelsBestClear)
{
    std::string dir = samples();
    std::string ms = read_file(dir + "/easy-clear.ms");
    ms.erase(ms.find_last_not_of("\n") + 1);
    const std::string date = "1767225600";
    fs::create_directories(replays());
    std::ofstream(data_home + "/catchline/records", std::ios::binary)
        << "catchline-records=2\norigin=abcdefgh\ncount 0 1 abcdefgh 1 1\nbest 0 1 " << ms << " " << date << "\n";
    fs::copy_file(dir + "/easy-clear.replay", replays() + "/best-0-01-" + ms + "-" + date + ".replay");
    open_main_menu();
    xdo("key r");
    shot table;
    ASSERT_TRUE(wait_shot([&](const shot &s) { return count_colour(s, rgb{0, 0, 0}) > 600 * 400; }, 10))
        << "the records table over black";
    ASSERT_TRUE(wait_still(table, 0.2, 5));
    xdo("key Return");
    ASSERT_TRUE(wait_shot([&](const shot &s) { return differing(s, table) > 10000; }, 10)) << "the replay shows level 1";
    for (int k = 0; k < 3; k++)
        xdo("key equal");
    shot end;
    ASSERT_TRUE(wait_still(end, 1.0, 30)) << "the replay ends, its last picture still";
    EXPECT_EQ(unlike_outside_rows(end, dir + "/easy-clear.bmp", ABOVE_THE_LINE + 1, 479), 0)
        << "the last picture is the one the desktop build's check ends on";
    xdo("key Escape");
    EXPECT_TRUE(wait_shot([&](const shot &s) { return differing(s, table) == 0; }, 10)) << "the table again";
    press_close_button();
    EXPECT_EQ(wait_exit(10), 0);
}

}  // namespace
