// End-to-end harness: the real catchline binary in a private Xvfb server, driven
// with xdotool, its window read back with Xlib. Every wait polls with a timeout.
#ifndef HARNESS_H
#define HARNESS_H

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Xlib's macros clash with GoogleTest's names: only the harness includes Xlib.
struct _XDisplay;

struct rgb {
    int r, g, b;
};

// One 640x480 picture of the game: the window's pixels at the picture's scale,
// one sample per game pixel.
struct shot {
    std::vector<rgb> px;
    const rgb &at(int x, int y) const { return px[y * 640 + x]; }
};

// The two press sheets, relative to the repository.
constexpr const char *MAIN_SHEET = "art/menu.bmp";
constexpr const char *DIFI_SHEET = "art/dificulty.bmp";

// A point inside each of the difficulty menu's hotspots: EASY, NORMAL, HARD.
struct point {
    int x, y;
};
constexpr point difficulty_points[3] = {{100, 207}, {308, 310}, {507, 382}};

// Anything but the floor, blue and green: on level 1, a pixel of the trail.
bool is_trail(const rgb &c);

// Trail pixels in column 320 (the start's) from row y0 to row y1.
int trail_in_column(const shot &s, int y0, int y1);

// The line's head while it runs left from the start along row 240, given that
// row's 640 pixels: the leftmost trail pixel, -1 when there is none.
int head_left(const rgb *row240);
// The same, read from a shot; -1 without a picture either.
int head_left(const shot &s);

// The colour the window shows for a pixel value of the default palette.
rgb shown_colour(int index);

// Share of pixels of a shot that show the given quadrant of a press sheet (or a
// whole 640x480 picture at qx = qy = 0).
double match(const shot &s, const std::string &bmp_path, int qx, int qy);

// Pixels of a shot that do not show the whole 640x480 picture at bmp_path, rows
// y0 to y1 left out (what the window alone draws there); -1 without the picture.
int unlike_outside_rows(const shot &s, const std::string &bmp_path, int y0, int y1);

// A library the tests preload into the game: the path in the environment
// variable env, or file next to this test binary.
std::string library_beside_tests(const char *env, const char *file);

// With CATCHLINE_SHOTS set to a folder, saves s there as <name>.bmp (for the README).
void keep_shot(const shot &s, const std::string &name);

// Runs the game (CATCHLINE_BIN) without a display with args, as a shell reads
// them, and env (NAME=value words) added to its environment: its exit status,
// with its stdout and stderr appended to out and err.
int run_without_display(const std::string &args, std::string &out, std::string &err, const std::string &env = "");

// Number of pixels in which two shots differ.
int differing(const shot &a, const shot &b);

// Pixels of s in the rectangle [x0, x1] x [y0, y1] showing exactly colour c.
int count_colour(const shot &s, rgb c, int x0 = 0, int y0 = 0, int x1 = 639, int y1 = 479);

// A paused game's window: the frame dimmed (no ball in full blue any more) and
// the two lines of words in white across the middle.
bool paused_look(const shot &s);

// Pixels of a rectangle of the screen as the window shows them, row by row.
struct area {
    int w = 0, h = 0;
    std::vector<rgb> px;
    const rgb &at(int x, int y) const { return px[y * w + x]; }
};

// Pixels of a whole window that are not what they should be with the quadrant
// (qx, qy) of a press sheet enlarged scale times, nearest neighbour, at (left,
// top) and black around it; -1 without the picture or the window's pixels.
int unlike_enlarged(const area &win, const std::string &bmp_path, int qx, int qy, int scale, int left, int top);

class GameWindow : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game's binary: CATCHLINE_BIN, or build/catchline in the repository.
    std::string game_path() const;
    // Starts the game with the given working directory (the repository by default).
    void launch(const std::string &dir = "");
    // Starts any program (the installed launcher, say) in the given directory.
    void launch_program(const std::string &program, const std::string &dir);
    // Starts a command line (wine and the game, say) in the given directory.
    void launch_command(const std::vector<std::string> &argv, const std::string &dir);
    // A viewable window called name, smaller than the game's (a message box,
    // say); 0 on timeout.
    unsigned long find_other(const std::string &name, double seconds);
    // Waits until the window exists; false on timeout. Reads its view.
    bool find_window(double seconds = 10);
    // The windows on the screen with a name, their size and whether they show:
    // what a test that cannot find the game's window prints.
    std::string describe_windows();
    // Reads where the window is on the screen and where the picture lies in it:
    // the largest whole-number scale that fits, centred, as the game lays it out.
    void read_view();
    // Waits until the window is w x h pixels (its view read again); false on timeout.
    bool wait_window_size(int w, int h, double seconds = 10);
    // The game's picture, one sample per game pixel.
    shot grab();
    // Every pixel of the game's window.
    area grab_window();
    // The game's picture in a capture of the whole window, as grab() samples it.
    shot picture_in(const area &window) const;
    // Whether that capture holds the picture s (an empty capture holds none).
    bool holds(const area &window, const shot &s) const;
    // Starts openbox on this display and waits until it manages windows.
    void start_window_manager();
    // 1 while the game's window is in the window manager's full-screen state.
    bool fullscreen_state();
    // Window position (relative to the window) of the centre of picture pixel (x, y).
    int window_x(int x) const { return left + x * scale + scale / 2; }
    int window_y(int y) const { return top + y * scale + scale / 2; }
    // Polls pred every 20 ms until it holds or the time is up.
    static bool wait_for(const std::function<bool()> &pred, double seconds);
    bool wait_shot(const std::function<bool(const shot &)> &pred, double seconds);
    // Waits until the window has shown the same picture for still_for seconds (a
    // few frames even at EASY); true with that picture in s, false on timeout.
    bool wait_still(shot &s, double still_for, double seconds);
    // 1 when s shows the 640x480 quadrant at (qx, qy) of a picture of the repository.
    bool shows(const shot &s, const std::string &bmp, int qx = 0, int qy = 0) const;
    // Waits until the window shows the quadrant (qx, qy) of a press sheet.
    bool wait_quadrant(const std::string &bmp, int qx, int qy, double seconds = 10);
    // xdotool with this session's display.
    void xdo(const std::string &args);
    // Moves to (x, y) of the window and holds the left button down until pred holds.
    bool press_until(int x, int y, const std::function<bool(const shot &)> &pred, double seconds = 10);
    // Holds key down until pred holds, then lets it go.
    bool hold_key_until(const std::string &key, const std::function<bool(const shot &)> &pred, double seconds = 10);
    // Starts the game and waits for the main menu's idle quadrant.
    void open_main_menu();
    // From the main menu: PLAY, then difficulty d (0 to 2), until the level's
    // balls are drawn.
    void menu_to_level(int d);
    // From a level's start wait, runs the line left until its head is left of
    // column x, then pauses the game with pause(); true once the window shows
    // the paused game. A line that met the green ball first pauses nothing (the
    // level waits for an arrow again): the round is then tried again.
    bool pause_running_left(int x, const std::function<void()> &pause);
    // Presses hotspot k (1 to 3) of a press sheet at (x, y) until its held quadrant
    // shows, then releases the button.
    void choose(const char *sheet, int k, int x, int y);
    // Sends the window manager's close request, as the title bar's close button does.
    void press_close_button();
    // Starts xlogo on this display and waits for its window; 0 on timeout.
    unsigned long open_other_window();
    // Gives the keyboard focus to window w, as a click on it would.
    void focus(unsigned long w);
    // Whether the game's window has the keyboard focus.
    bool has_focus();
    // Closes the harness's own connection to the X server (before killing it).
    void disconnect();
    // Ends Xvfb: SIGTERM, SIGKILL after 5 s; a failure when even that does not end it.
    void end_x_server();
    // Sends the game a signal, as the terminal or the session would.
    void signal_game(int sig);
    // Returns once the game has run for the given seconds (at once when it
    // has): for a test about the instant at which something happens to it.
    void wait_since_launch(double seconds);
    // True when the game has a handler of its own for sig (/proc's SigCgt).
    bool game_catches(int sig);
    // From now on, notes every top-level window created or mapped on the display.
    void watch_top_windows();
    // What the display has done so far: a top-level window created (Allegro's
    // start-up does that), one mapped (the window opened). Round trip included,
    // so whatever the game asked of the server before this call is counted.
    struct top_windows {
        bool created = false;
        bool mapped = false;
    };
    top_windows top_windows_so_far();
    void forget_top_windows();
    // Ends a game that is still running (SIGKILL) and reaps it.
    void kill_game();
    // Pixels of row y of the game's window (fast: one row only).
    std::vector<rgb> grab_row(int y);
    // CPU time used so far by a process, in seconds (from /proc/<pid>/stat).
    static double cpu_seconds(pid_t pid);
    // Exit status of the game (128 + signal if a signal killed it), or -1 if it
    // is still running after the time given.
    int wait_exit(double seconds);
    bool alive();
    std::string game_stderr();

    std::string root;
    std::string screen_size = "1024x768";  // the Xvfb screen; set before SetUp
    std::vector<std::string> game_args;    // the game's command line after its name
    int display_number = -1;
    _XDisplay *dpy = nullptr;
    unsigned long win = 0;  // the game's X window
    int origin_x = 0, origin_y = 0;  // its top-left corner on the screen
    int win_w = 0, win_h = 0;        // its size
    int scale = 1, left = 0, top = 0;  // the picture's scale and position in the window
    pid_t xvfb = -1;
    pid_t game = -1;
    pid_t other = -1;  // xlogo, when a test needs a second window
    pid_t wm = -1;     // openbox, when a test needs a window manager
    int game_status = -1;
    bool game_signalled = false;  // a signal ended the game, not its own exit
    std::string err_file;
    double launched_at = 0;  // steady clock, seconds, at the fork of the game
    // NAME=value entries added to the game's environment; a NAME alone
    // removes that variable from it (glibc's putenv).
    std::vector<std::string> game_env;
    // The game's XDG_CONFIG_HOME: a fresh folder of each test's own, removed
    // at TearDown, so its settings never reach the machine's nor another test's.
    std::string config_home;
    // The game's XDG_DATA_HOME, where it keeps its records: the same.
    std::string data_home;
    top_windows seen;
};

#endif
