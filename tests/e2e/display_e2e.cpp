// The window on displays of every size: the scale it starts at, each game pixel
// a sharp square, full screen and back, and the pointer mapped to the picture.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "harness.h"

namespace {

// Every window pixel equals the sample the shot took of its game pixel: the
// picture is enlarged by whole pixels, never smoothed.
int unsharp_pixels(const area &win, const shot &s, int scale, int left, int top)
{
    int bad = 0;
    for (int y = 0; y < 480 * scale; y++)
        for (int x = 0; x < 640 * scale; x++) {
            const rgb &w = win.at(left + x, top + y);
            const rgb &p = s.at(x / scale, y / scale);
            bad += w.r != p.r || w.g != p.g || w.b != p.b;
        }
    return bad;
}

// Window pixels outside the picture that are not black.
int lit_border(const area &win, int scale, int left, int top)
{
    int lit = 0;
    for (int y = 0; y < win.h; y++)
        for (int x = 0; x < win.w; x++) {
            bool inside = x >= left && x < left + 640 * scale && y >= top && y < top + 480 * scale;
            const rgb &c = win.at(x, y);
            lit += !inside && (c.r || c.g || c.b);
        }
    return lit;
}

// Pixels that changed between two shots away from the line's row.
bool balls_moved(const shot &a, const shot &b)
{
    int moved = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            const rgb &p = a.at(x, y), &q = b.at(x, y);
            moved += y != 240 && (p.r != q.r || p.g != q.g || p.b != q.b);
        }
    return moved > 50;
}

struct desktop_case {
    const char *screen;
    int w, h;  // the window the game opens there by default
};

class DesktopSizes : public GameWindow, public testing::WithParamInterface<desktop_case> {
protected:
    DesktopSizes() { screen_size = GetParam().screen; }
};

TEST_P(DesktopSizes, DefaultWindowShowsTheMenuEnlargedPixelForPixel)
{
    const desktop_case &c = GetParam();
    open_main_menu();
    EXPECT_EQ(win_w, c.w);
    EXPECT_EQ(win_h, c.h);
    EXPECT_EQ(match(grab(), root + "/" + MAIN_SHEET, 0, 0), 1.0) << "the idle quadrant, every game pixel";
    EXPECT_EQ(unsharp_pixels(grab_window(), grab(), scale, 0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, DesktopSizes,
                         testing::Values(desktop_case{"1024x768", 640, 480}, desktop_case{"1920x1080", 1280, 960},
                                         desktop_case{"3840x2160", 2560, 1920}));

class FullHd : public GameWindow {
protected:
    FullHd() { screen_size = "1920x1080"; }

    // Under openbox, from the start to the start wait of level 1 at EASY;
    // false when a step failed.
    bool level_under_window_manager()
    {
        start_window_manager();
        open_main_menu();
        menu_to_level(0);
        return !HasFatalFailure();
    }
    // Presses F11 and waits for the window to take the given size. The last
    // switch may have left the focus elsewhere: the keyboard goes back to the
    // game first, as a player's click would give it.
    void switch_to(int w, int h)
    {
        focus(win);
        xdo("key F11");
        ASSERT_TRUE(wait_window_size(w, h)) << "window " << w << "x" << h << ", is " << win_w << "x" << win_h
                                            << "; the focus " << (has_focus() ? "on" : "not on") << " the game";
        // The window manager may still move it after it has its new size.
        ASSERT_TRUE(wait_for([&] {
            int x = origin_x, y = origin_y;
            read_view();
            return x == origin_x && y == origin_y;
        }, 5));
    }
};

TEST_F(FullHd, ClickAtAHotspotsScaledPositionChoosesIt)
{
    open_main_menu();
    ASSERT_EQ(scale, 2);
    choose(MAIN_SHEET, 1, 90, 160);
    EXPECT_TRUE(wait_quadrant(DIFI_SHEET, 0, 0)) << "PLAY chosen at 2x";
}

class UltraHd : public GameWindow {
protected:
    UltraHd() { screen_size = "3840x2160"; }
};

TEST_F(UltraHd, ScaleOptionSetsTheWindow)
{
    game_args = {"--scale", "3"};
    launch();
    ASSERT_TRUE(find_window()) << game_stderr();
    EXPECT_EQ(win_w, 1920);
    EXPECT_EQ(win_h, 1440);
    EXPECT_TRUE(wait_quadrant(MAIN_SHEET, 0, 0));
}

// A scale whose window would not fit the desktop gives way to the largest that
// does, and the game says so in one line.
TEST_F(FullHd, AScaleTooLargeGivesWayToTheLargestThatFits)
{
    game_args = {"--scale", "3"};
    open_main_menu();
    EXPECT_EQ(win_w, 1280);
    EXPECT_EQ(win_h, 960);
    EXPECT_EQ(game_stderr(), "catchline: --scale 3 does not fit the 1920x1080 desktop; using --scale 2\n");
}

// Without a window manager, full screen is a desktop-sized window at the origin.
// A press over the black border is in no hotspot, even where the unmapped
// pointer would lie in one.
TEST_F(FullHd, FullScreenWithoutWindowManagerAndTheBorderChoosesNothing)
{
    game_args = {"--fullscreen"};
    open_main_menu();
    EXPECT_EQ(win_w, 1920);
    EXPECT_EQ(win_h, 1080);
    EXPECT_EQ(origin_x, 0);
    EXPECT_EQ(origin_y, 0);
    ASSERT_EQ(scale, 2);
    EXPECT_EQ(left, 320);
    EXPECT_EQ(top, 60);
    area whole = grab_window();
    EXPECT_EQ(lit_border(whole, scale, left, top), 0);
    EXPECT_EQ(unsharp_pixels(whole, grab(), scale, left, top), 0);

    // Window (90, 160) is PLAY's hotspot in picture pixels, but here it is border.
    xdo("mousemove 90 160 mousedown 1");
    EXPECT_FALSE(wait_shot([&](const shot &s) { return !shows(s, MAIN_SHEET); }, 0.5)) << "nothing held";
    xdo("mouseup 1");
    EXPECT_FALSE(wait_shot([&](const shot &s) { return !shows(s, MAIN_SHEET); }, 0.5)) << "nothing chosen";
    choose(MAIN_SHEET, 1, 90, 160);
    EXPECT_TRUE(wait_quadrant(DIFI_SHEET, 0, 0)) << "PLAY at its place in the picture";
}

TEST_F(FullHd, FullScreenAndBackUnderAWindowManagerKeepsTheGame)
{
    if (!level_under_window_manager())
        return;
    shot start;
    ASSERT_TRUE(wait_still(start, 0.2, 5));

    switch_to(1920, 1080);
    EXPECT_TRUE(wait_for([&] { return fullscreen_state(); }, 5)) << "_NET_WM_STATE_FULLSCREEN";
    EXPECT_TRUE(wait_for([&] {
        read_view();
        return origin_x == 0 && origin_y == 0;
    }, 5)) << "at the origin, not at " << origin_x << "," << origin_y;
    // One capture, taken once it holds the start wait: the window manager may
    // still move the window, which reads as black until the game draws it again.
    area whole;
    ASSERT_TRUE(wait_for([&] {
        whole = grab_window();
        return holds(whole, start);
    }, 5)) << "the same start wait";
    EXPECT_EQ(lit_border(whole, scale, left, top), 0);
    EXPECT_EQ(unsharp_pixels(whole, picture_in(whole), scale, left, top), 0);

    switch_to(1280, 960);
    EXPECT_FALSE(fullscreen_state());
    EXPECT_TRUE(wait_shot([&](const shot &s) { return differing(s, start) == 0; }, 5)) << "the window, same picture";

    // In play, paused: a window manager's two switches can take seconds on a
    // busy machine, and at EASY's own pace the line would meet the edge
    // meanwhile. The paused game survives two switches, trail and all, and
    // goes on from where it stopped.
    ASSERT_TRUE(pause_running_left(300, [&] { xdo("key p"); })) << "paused with the line left of x 300";
    shot paused;
    ASSERT_TRUE(wait_still(paused, 0.3, 5));
    switch_to(1920, 1080);
    focus(win);
    xdo("key alt+Return");
    ASSERT_TRUE(wait_window_size(1280, 960)) << game_stderr();
    EXPECT_TRUE(wait_shot([&](const shot &s) { return differing(s, paused) == 0; }, 5)) << "the same paused game";
    // A new level would wait for an arrow with no trail: this one kept its
    // trail, and its head goes on left. In slow motion (S and L held): at
    // EASY's pace a ball, five pixels a frame, can meet the line while a
    // loaded machine takes its screenshots, and the trail would go with it.
    xdo("keydown s l");
    int head = 640;
    ASSERT_TRUE(hold_key_until("Left", [&](const shot &s) {
        head = head_left(s);
        return count_colour(s, rgb{0, 0, 255}) > 5000 && head > 0 && head < 300;
    })) << "the trail was kept; head " << head << ", alive " << alive() << ", " << game_stderr();
    shot before = grab();
    int now = -1;
    EXPECT_TRUE(wait_shot([&](const shot &s) {
        now = head_left(s);
        return now > 0 && now < head - 10;
    }, 10)) << "the line still moves; its head at " << head << ", then " << now;
    EXPECT_TRUE(wait_shot([&](const shot &s) { return balls_moved(before, s); }, 10)) << "the balls still move";
    xdo("keyup s l");
}

// Play sends the window only the pixels that changed. After a while of play,
// paused, the window must equal a whole redraw of the same paused picture (two
// switches of full screen redraw it whole): a pixel the updates missed stays.
TEST_F(FullHd, WindowAfterPlayEqualsAWholeRedraw)
{
    if (!level_under_window_manager())
        return;
    ASSERT_TRUE(pause_running_left(250, [&] { xdo("key p"); })) << "paused with the line left of x 250";
    shot paused;
    ASSERT_TRUE(wait_shot([](const shot &s) { return count_colour(s, rgb{0, 0, 255}) == 0; }, 5)) << "dimmed";
    // The paused view goes to the window band by band, and a busy machine can
    // stall between two bands: a second without change is the whole view.
    ASSERT_TRUE(wait_still(paused, 1.0, 10));
    // Each window compared is one capture that holds the paused picture: read
    // twice, the window could change between the reads (a window the window
    // manager moves reads as black until the game has drawn it again).
    area updated;
    ASSERT_TRUE(wait_for([&] {
        updated = grab_window();
        return holds(updated, paused);
    }, 10)) << "the paused picture in the whole window";
    switch_to(1920, 1080);
    switch_to(1280, 960);
    // The redraw goes band by band too, and a window the window manager is
    // still placing reads as no picture at all: wait for the whole picture.
    area redrawn;
    ASSERT_TRUE(wait_for([&] {
        redrawn = grab_window();
        return redrawn.px.size() == updated.px.size() && holds(redrawn, paused);
    }, 10)) << "the same paused picture in the whole window";
    int stale = 0;
    size_t first = 0;
    for (size_t i = 0; i < updated.px.size(); i++) {
        const rgb &a = updated.px[i], &b = redrawn.px[i];
        if ((a.r != b.r || a.g != b.g || a.b != b.b) && stale++ == 0)
            first = i;
    }
    EXPECT_EQ(stale, 0) << "window pixels the updates left behind, the first at " << first % updated.w << ","
                        << first / updated.w;
}

// The options need no display: the game answers and exits before opening one.
struct option_case {
    const char *args;
    int status;
    const char *out_has;  // on stdout
    const char *err_has;  // on stderr, the one line there
};

TEST(Options, AnsweredWithoutOpeningAWindow)
{
    const option_case cases[] = {
        {"--help", 0, "--fullscreen", ""},
        {"--version", 0, "catchline " CATCHLINE_VERSION "\n", ""},
        {"--bogus", 2, "", "unknown option '--bogus'"},
        {"--scale 9", 2, "", "'9'"},
        {"--scale=0", 2, "", "'0'"},
        {"--scale", 2, "", "--scale"},
        {"--window --scale 2x", 2, "", "'2x'"},
        {"-h", 0, "--fullscreen", ""},
        {"--help extra", 2, "", "unknown option 'extra'"},
        {"--version --bogus", 2, "", "unknown option '--bogus'"},
        {"--scale 0 --help", 2, "", "bad value '0'"},
        {"--help --scale 0", 2, "", "bad value '0'"},
        {"--scale 2 --help", 2, "", "'--help' goes alone"},
        {"\"$(printf 'x%.0s' $(seq 100000))\"", 2, "", "unknown option 'xxxxxxxxxx"},
        {"--scale \"$(printf '2\\n\\033[31m\\377')\"", 2, "", "bad value '2\\n\\x1b[31m\\xff'"},
    };
    for (const option_case &c : cases) {
        SCOPED_TRACE(c.args);
        std::string out, err;
        EXPECT_EQ(run_without_display(c.args, out, err), c.status);
        EXPECT_NE(out.find(c.out_has), std::string::npos) << out;
        EXPECT_NE(err.find(c.err_has), std::string::npos) << err;
        if (c.status == 0) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(out, "");
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
            // The synopsis names every option, the records' and replays' too.
            EXPECT_LT(err.size(), 300u) << "a short line";
            EXPECT_NE(err.find("usage: catchline"), std::string::npos);
        }
    }
    std::string out, err;
    run_without_display("--help", out, err);
    for (const char *word : {"--scale N", "--window", "--version", " -h", "F11", "Alt+Enter", "Escape", "arrow keys",
                             "P, Pause", "bottom face button", "Cross"})
        EXPECT_NE(out.find(word), std::string::npos) << word;
}

}  // namespace
