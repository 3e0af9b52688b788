// The Windows build under Wine, in its own Xvfb: started by tests/windows_test.sh
// with CATCHLINE_WIN_DIR set to the unpacked zip's catchline folder. Wine opens
// the window centred on the screen (1024x768, or 1920x1080 for the larger
// scales); the harness finds it by its name. The replays the desktop build
// wrote (tests/samples/replay_samples.cpp) lie in CATCHLINE_REPLAY_SAMPLES, and
// CATCHLINE_BIN is the desktop build, which checks the replays Windows keeps.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "menukeys.h"

namespace {

// The samples the desktop build played: NAME.replay, with NAME.line (what its
// --check-replay printed) and NAME.bmp (the try's last picture).
const char *const SAMPLES[] = {"easy-turns", "normal-slow", "hard-frozen", "easy-clear"};

// The box the window draws its replay line in, over the picture, spans these
// rows: its bottom at 471, its top (one line of the game's font high) below 440.
const int REPLAY_BOX_TOP = 440;
const int REPLAY_BOX_BOTTOM = 471;

// Pixels of s unlike the picture at bmp_path outside the replay line's box.
int unlike_outside_box(const shot &s, const std::string &bmp_path)
{
    return unlike_outside_rows(s, bmp_path, REPLAY_BOX_TOP, REPLAY_BOX_BOTTOM);
}

std::string file_text(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The Windows C library ends its lines with CR LF: read as the desktop's LF.
std::string without_cr(std::string text)
{
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

// Runs catchline.exe of dir under Wine, without a display, with args as a
// shell reads them: its exit status, with what it printed to stdout and
// stderr (lines ended by LF) in out and err.
int run_exe(const std::string &dir, const std::string &args, std::string &out, std::string &err)
{
    std::string errfile = "/tmp/catchline-win-check-" + std::to_string(getpid());
    // Wine's server may have to start first: a few seconds; 60 s is a hang.
    std::string cmd = "env -u DISPLAY timeout 60 wine '" + dir + "/catchline.exe' " + args + " 2>" + errfile;
    FILE *p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    int status = p ? pclose(p) : -1;
    out = without_cr(out);
    err = without_cr(file_text(errfile));
    std::remove(errfile.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Ends Wine's processes: its desktop process outlives the game and keeps the
// screen it started on (or none), which the next game would get.
void end_wine()
{
    if (std::system("wineserver -k 2>/dev/null; timeout 30 wineserver -w") != 0) {
        ADD_FAILURE() << "Wine's processes still ran 30 s after wineserver -k: killed";
        EXPECT_EQ(std::system("wineserver -k 9 2>/dev/null"), 0) << "wineserver -k 9";
    }
}

// catchline.exe's --check-replay, with no window and no Xvfb.
class WindowsCheck : public testing::Test {
protected:
    void SetUp() override
    {
        const char *d = std::getenv("CATCHLINE_WIN_DIR");
        const char *s = std::getenv("CATCHLINE_REPLAY_SAMPLES");
        if (!d || !s)
            GTEST_SKIP() << "run by tests/windows_test.sh, which sets CATCHLINE_WIN_DIR and CATCHLINE_REPLAY_SAMPLES";
        dir = d;
        samples = s;
    }
    void TearDown() override
    {
        if (!dir.empty())
            end_wine();
    }
    std::string dir, samples;
};

// Each replay the desktop build made checks under Wine to the very line the
// desktop printed of it, with status 0 and nothing on stderr.
TEST_F(WindowsCheck, ReplaysFromLinuxCheckToTheSameLine)
{
    for (const char *name : SAMPLES) {
        SCOPED_TRACE(name);
        std::string base = samples + "/" + name, out, err;
        std::string line = file_text(base + ".line");
        ASSERT_FALSE(line.empty()) << base << ".line";
        EXPECT_EQ(run_exe(dir, "--check-replay '" + base + ".replay'", out, err), 0) << err;
        EXPECT_EQ(out, line);
        EXPECT_EQ(err, "");
    }
}

// One byte of a try's keys changed in a copy: status 1, nothing on stdout,
// and one line on stderr saying why.
TEST_F(WindowsCheck, AReplayWithAByteChangedIsRefusedWithItsReason)
{
    std::string bytes = file_text(samples + "/easy-turns.replay");
    ASSERT_GT(bytes.size(), 8u);
    // The last run's frames, just before the four bytes of the check.
    bytes[bytes.size() - 5] ^= 0x01;
    std::string copy = samples + "/changed.replay";
    std::ofstream(copy, std::ios::binary) << bytes;
    std::string out, err;
    EXPECT_EQ(run_exe(dir, "--check-replay '" + copy + "'", out, err), 1);
    EXPECT_EQ(out, "");
    const std::string said = "catchline: cannot check the replay '";
    const std::string why = "' (damaged: its check does not match)\n";
    EXPECT_EQ(err.rfind(said, 0), 0u) << err;
    EXPECT_TRUE(err.size() > why.size() && err.compare(err.size() - why.size(), why.size(), why) == 0) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    std::remove(copy.c_str());
}

class Windows : public GameWindow {
protected:
    void SetUp() override
    {
        GameWindow::SetUp();
        const char *d = std::getenv("CATCHLINE_WIN_DIR");
        if (!d)
            GTEST_SKIP() << "run by tests/windows_test.sh, which sets CATCHLINE_WIN_DIR";
        dir = d;
        // Wine's audio driver off: the game finds no sound device and plays silent.
        game_env = {"WINEDLLOVERRIDES=winealsa.drv=d"};
        forget_settings();
    }
    // The next test, on a screen of another size, would get this one's.
    void TearDown() override
    {
        if (!dir.empty())
            end_wine();
        if (!dir.empty())
            forget_settings();
        GameWindow::TearDown();
    }
    // The game's folders under %APPDATA% in the Wine prefix, one per user there.
    static std::vector<std::string> settings_folders()
    {
        std::vector<std::string> found;
        const char *prefix = std::getenv("WINEPREFIX");
        std::error_code error;
        std::filesystem::directory_iterator users(std::string(prefix ? prefix : "") + "/drive_c/users", error);
        for (; !error && users != std::filesystem::directory_iterator(); users.increment(error))
            if (std::filesystem::is_directory(users->path() / "AppData" / "Roaming"))
                found.push_back((users->path() / "AppData" / "Roaming" / "catchline").string());
        return found;
    }
    // The prefix is shared by every test: each starts with no settings kept,
    // so a switch in one never opens the next in full screen.
    static void forget_settings()
    {
        for (const std::string &folder : settings_folders()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    void start_exe(const std::string &cwd)
    {
        std::vector<std::string> argv{"wine", dir + "/catchline.exe"};
        argv.insert(argv.end(), game_args.begin(), game_args.end());
        launch_command(argv, cwd);
    }
    // Presses Return in the message box titled catchline; false when none shows.
    bool answer_message_box()
    {
        unsigned long box = find_other("catchline", 30);
        if (!box)
            return false;
        focus(box);
        xdo("keydown Return sleep 0.2 keyup Return");
        return true;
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
    // Waits until the window is w x h pixels at the screen's origin.
    bool wait_window_at_origin(int w, int h)
    {
        return wait_for([&] {
            read_view();
            return win_w == w && win_h == h && origin_x == 0 && origin_y == 0;
        }, 30);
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

// The menus by keys, with Allegro's WinMM joystick driver (the one the game
// asks for by name, to know each pad's maker) asked for a pad at every menu
// and start wait (and once a second meanwhile) on a machine that has none:
// the game plays, leaves and quits as ever.
TEST_F(Windows, KeysPlayWithTheJoystickInstalledAndNoPad)
{
    start_exe(dir);
    ASSERT_TRUE(find_window(30)) << game_stderr();
    ASSERT_TRUE(wait_quadrant(MAIN_SHEET, 0, 0, 20));
    auto lit = [&](const char *sheet, spot sp) {
        return wait_shot([&](const shot &s) { return lit_on(s, root + "/" + sheet, sp); }, 10);
    };
    xdo("key Tab");
    ASSERT_TRUE(lit(MAIN_SHEET, PLAY_SPOT)) << "Tab shows the highlight on PLAY";
    EXPECT_EQ(wait_exit(2), -1) << "the menu lives through its looks for a pad";
    xdo("key Return");
    ASSERT_TRUE(wait_quadrant(DIFI_SHEET, 0, 0, 10));
    xdo("key Down");
    ASSERT_TRUE(lit(DIFI_SHEET, EASY_SPOT));
    xdo("key Return");
    ASSERT_TRUE(wait_shot([](const shot &s) { return count_colour(s, rgb{0, 0, 255}) > 5000; }, 10)) << "EASY";
    shot start = grab();
    EXPECT_TRUE(hold_key_until("Left", [&](const shot &s) { return differing(s, start) > 1000; }));
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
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
    ASSERT_TRUE(answer_message_box()) << "a message box titled catchline";
    EXPECT_EQ(wait_exit(15), 1);
    EXPECT_NE(game_stderr().find("catchline: art/menu.bmp: cannot read it; expected a 1280x960 8-bit BMP picture"),
              std::string::npos)
        << game_stderr();
    rmdir(empty);
}

// Allegro's Windows driver sets its own focus handling with every new mode: in
// full screen, another window's focus still pauses the game.
TEST_F(Windows, FocusLossPausesInFullScreen)
{
    start_exe(dir);
    ASSERT_TRUE(find_window(30)) << game_stderr();
    ASSERT_TRUE(wait_quadrant(MAIN_SHEET, 0, 0, 20));
    ASSERT_TRUE(click_until(MAIN_SHEET, 1, 90, 160, [&](const shot &s) { return shows(s, DIFI_SHEET); }));
    ASSERT_TRUE(click_until(DIFI_SHEET, 1, difficulty_points[0].x, difficulty_points[0].y,
                            [](const shot &s) { return count_colour(s, rgb{0, 0, 255}) > 5000; }));
    unsigned long logo = open_other_window();
    ASSERT_NE(logo, 0u);
    focus(win);
    xdo("key F11");
    ASSERT_TRUE(wait_window_at_origin(1024, 768)) << win_w << "x" << win_h << " at " << origin_x << "," << origin_y;
    // Without a window manager nobody hands the new window the keyboard: the
    // player's click on it would, and pause_running_left gives it before each try.
    EXPECT_TRUE(pause_running_left(310, [&] { focus(logo); })) << "the game paused";
}

// Started from a shortcut there is no console: a bad option is named in a
// message box, and the game ends with status 2 without opening its window.
TEST_F(Windows, BadOptionIsToldInAMessageBox)
{
    game_args = {"--scale", "9"};
    start_exe(dir);
    ASSERT_NE(find_other("catchline", 30), 0u) << "a message box titled catchline";
    EXPECT_FALSE(find_window(0)) << "a game window beside the box";
    ASSERT_TRUE(answer_message_box());
    EXPECT_EQ(wait_exit(15), 2);
    EXPECT_NE(game_stderr().find("catchline: bad value '9' for '--scale' (1 to 8) (usage: catchline"),
              std::string::npos)
        << game_stderr();
}

// WM_DESTROY from another program (the game did not ask for it) ends the game
// as a lost window: status 1 and the one line, never a hang in Allegro's
// shut-down waiting for the window's ended thread.
TEST_F(Windows, WindowDestroyedFromOutsideEndsTheGame)
{
    const char *destroyer = std::getenv("CATCHLINE_WIN_DESTROYER");
    if (!destroyer)
        GTEST_SKIP() << "tests/windows_test.sh builds the destroying program and sets CATCHLINE_WIN_DESTROYER";
    start_exe(dir);
    ASSERT_TRUE(find_window(30)) << game_stderr();
    ASSERT_TRUE(wait_shot([&](const shot &s) { return match(s, root + "/" + MAIN_SHEET, 0, 0) == 1.0; }, 20));
    std::string cmd = "DISPLAY=:" + std::to_string(display_number) + " wine " + destroyer;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_EQ(wait_exit(10), 1) << game_stderr();
    // The C library of Windows ends the line with CR LF.
    EXPECT_NE(game_stderr().find("catchline: the window was lost\r\n"), std::string::npos) << game_stderr();
}

// On a 1920x1080 screen: the window at 2x, and full screen as a borderless
// window the size of the screen at its origin.
class WindowsFullHd : public Windows {
protected:
    WindowsFullHd() { screen_size = "1920x1080"; }

    // Waits until every pixel of the window is the main menu's idle quadrant
    // enlarged as the window's size lays it out, black around it.
    bool wait_menu_enlarged()
    {
        return wait_for([&] {
            read_view();
            unlike = unlike_enlarged(grab_window(), root + "/" + MAIN_SHEET, 0, 0, scale, left, top);
            return unlike == 0;
        }, 30);
    }
    // What the last wait saw, for its failure's message.
    std::string seen() const
    {
        return std::to_string(unlike) + " pixels unlike, " + std::to_string(win_w) + "x" + std::to_string(win_h) +
               " at " + std::to_string(scale) + "x, picture at " + std::to_string(left) + "," + std::to_string(top);
    }
    int unlike = -1;
};

// --scale 2, F11 to full screen and Alt+Enter back, each time the menu pixel
// for pixel; the close button still ends the game after both switches.
TEST_F(WindowsFullHd, ScaleTwoAndFullScreenShowTheMenuPixelForPixel)
{
    game_args = {"--scale", "2"};
    start_exe(dir);
    ASSERT_TRUE(find_window(30)) << game_stderr();
    ASSERT_TRUE(wait_window_size(1280, 960, 30)) << "the window at 2x, not " << win_w << "x" << win_h;
    EXPECT_TRUE(wait_menu_enlarged()) << "the menu at 2x: " << seen();

    xdo("key F11");
    ASSERT_TRUE(wait_window_at_origin(1920, 1080))
        << win_w << "x" << win_h << " at " << origin_x << "," << origin_y << "\n" << describe_windows();
    EXPECT_EQ(scale, 2);
    EXPECT_TRUE(wait_menu_enlarged()) << "the menu at 2x, centred on black: " << seen();

    xdo("key alt+Return");
    ASSERT_TRUE(wait_window_size(1280, 960, 30)) << "the 2x window back, not " << win_w << "x" << win_h;
    EXPECT_TRUE(wait_menu_enlarged()) << "the menu at 2x: " << seen();
    press_close_button();
    EXPECT_EQ(wait_exit(15), 0);
}

// F11 is kept in %APPDATA%\catchline\settings, a whole file beside no other.
TEST_F(Windows, FullScreenIsKeptUnderAppData)
{
    start_exe(dir);
    ASSERT_TRUE(find_window(30)) << game_stderr();
    ASSERT_TRUE(wait_quadrant(MAIN_SHEET, 0, 0, 20));
    xdo("key F11");
    ASSERT_TRUE(wait_window_at_origin(1024, 768)) << win_w << "x" << win_h;
    std::vector<std::string> folders = settings_folders();
    ASSERT_FALSE(folders.empty()) << "no AppData\\Roaming in the prefix";
    auto kept = [&] {
        for (const std::string &folder : folders) {
            std::ifstream in(folder + "/settings", std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (text.str() == "version=1\nfullscreen=1\n")
                return true;
        }
        return false;
    };
    EXPECT_TRUE(wait_for(kept, 15)) << "version=1, fullscreen=1 in one of:\n" << folders[0];
    press_close_button();
    EXPECT_EQ(wait_exit(15), 0);
    int files = 0;
    for (const std::string &folder : folders) {
        std::error_code error;
        for (std::filesystem::directory_iterator f(folder, error); !error && f != std::filesystem::directory_iterator();
             f.increment(error))
            files++;
    }
    EXPECT_EQ(files, 1) << "the settings alone, no temporary file left";
}

// A try is kept in %APPDATA%\catchline\records, and R at the main menu shows
// the records screen. The try's replay is kept in
// %APPDATA%\catchline\replays\last.replay, alone there, and the desktop
// build checks it to the same line as catchline.exe does.
TEST_F(Windows, RecordsAndTheLastTryAreKeptUnderAppData)
{
    start_exe(dir);
    ASSERT_TRUE(find_window(30)) << game_stderr();
    ASSERT_TRUE(wait_quadrant(MAIN_SHEET, 0, 0, 20));
    xdo("key Tab");
    xdo("key Return");
    ASSERT_TRUE(wait_quadrant(DIFI_SHEET, 0, 0, 10));
    xdo("key Down");
    xdo("key Return");
    ASSERT_TRUE(wait_shot([](const shot &s) { return count_colour(s, rgb{0, 0, 255}) > 5000; }, 10)) << "EASY";
    shot start = grab();
    ASSERT_TRUE(hold_key_until("Left", [&](const shot &s) { return differing(s, start) > 1000; }));
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
    std::vector<std::string> folders = settings_folders();
    ASSERT_FALSE(folders.empty()) << "no AppData\\Roaming in the prefix";
    std::string text;
    auto kept = [&] {
        for (const std::string &folder : folders) {
            std::ifstream in(folder + "/records", std::ios::binary);
            std::stringstream read;
            read << in.rdbuf();
            text = read.str();
            if (text.rfind("catchline-records=2\n", 0) == 0 && text.find("\ncount 0 1 ") != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(wait_for(kept, 15)) << "the try at level 1 of EASY in one of:\n" << folders[0] << "\n" << text;
    xdo("key r");
    EXPECT_TRUE(wait_shot([](const shot &s) { return count_colour(s, rgb{255, 255, 255}) > 2000 &&
                                                     count_colour(s, rgb{0, 0, 0}) > 640 * 480 * 8 / 10; }, 10))
        << "the records screen";
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
    press_close_button();
    EXPECT_EQ(wait_exit(15), 0);
    std::string replays;
    std::vector<std::string> kept_files;
    for (const std::string &folder : folders) {
        std::error_code error;
        for (std::filesystem::directory_iterator f(folder + "/replays", error);
             !error && f != std::filesystem::directory_iterator(); f.increment(error)) {
            replays = folder + "/replays";
            kept_files.push_back(f->path().filename().string());
        }
    }
    ASSERT_EQ(kept_files, std::vector<std::string>{"last.replay"}) << "in " << folders[0] << "/replays";
    std::string last = replays + "/last.replay", on_windows, on_linux, err;
    EXPECT_EQ(run_exe(dir, "--check-replay '" + last + "'", on_windows, err), 0) << err;
    EXPECT_EQ(run_without_display("--check-replay '" + last + "'", on_linux, err), 0) << err;
    EXPECT_EQ(on_windows.rfind("catchline: replay of level 1 at EASY: left, time ", 0), 0u) << on_windows;
    EXPECT_EQ(on_linux, on_windows);
}

// --replay of a replay the desktop build made: played on the window at 8x, it
// comes to the desktop's last picture, every pixel outside the replay's line,
// and stays there, over; then Escape ends the game with status 0. A clear at
// EASY without a helper, and a hit at HARD with the balls frozen.
TEST_F(Windows, ReplaysFromLinuxEndOnTheirLastPicture)
{
    const char *samples = std::getenv("CATCHLINE_REPLAY_SAMPLES");
    if (!samples)
        GTEST_SKIP() << "tests/windows_test.sh writes the samples and sets CATCHLINE_REPLAY_SAMPLES";
    for (const char *name : {"easy-clear", "hard-frozen"}) {
        SCOPED_TRACE(name);
        std::string base = std::string(samples) + "/" + name;
        game_args = {"--replay", base + ".replay"};
        start_exe(dir);
        ASSERT_TRUE(find_window(30)) << game_stderr();
        // Once the replay shows its level: a key pressed before it began is not its.
        ASSERT_TRUE(wait_shot([](const shot &s) { return count_colour(s, rgb{0, 0, 255}) > 5000; }, 10));
        for (int faster = 0; faster < 3; faster++)
            xdo("key equal");
        int unlike = -1;
        EXPECT_TRUE(wait_shot([&](const shot &s) {
            unlike = unlike_outside_box(s, base + ".bmp");
            return unlike == 0;
        }, 30)) << unlike << " pixels unlike " << base << ".bmp outside the replay's line";
        // Balls move in every frame of play: a second without a change is the end.
        shot end;
        ASSERT_TRUE(wait_still(end, 1.0, 10)) << "the replay over, its last picture still";
        EXPECT_EQ(unlike_outside_box(end, base + ".bmp"), 0) << "the picture it stopped on";
        xdo("key Escape");
        EXPECT_EQ(wait_exit(15), 0) << game_stderr();
    }
}

// Started in full screen, and F11 gives the window at the desktop's default scale.
TEST_F(WindowsFullHd, StartsInFullScreen)
{
    game_args = {"--fullscreen"};
    start_exe(dir);
    ASSERT_TRUE(find_window(30)) << game_stderr();
    ASSERT_TRUE(wait_window_at_origin(1920, 1080))
        << win_w << "x" << win_h << " at " << origin_x << "," << origin_y << "\n" << describe_windows();
    EXPECT_TRUE(wait_menu_enlarged()) << "the menu at 2x, centred on black: " << seen();
    xdo("key F11");
    ASSERT_TRUE(wait_window_size(1280, 960, 30)) << "the window at 2x, not " << win_w << "x" << win_h;
    EXPECT_TRUE(wait_menu_enlarged()) << "the menu at 2x: " << seen();
}

}  // namespace
