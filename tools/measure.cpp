// What each screen of the real game costs the machine, and how fast play runs,
// at every window scale from 1x to 4x. For each scale the game starts with
// --scale N in its own 3840x2160 Xvfb (through the end-to-end harness), visits
// every screen, and again under openbox for full screen. Prints Markdown tables:
//  - CPU of the game plus the X server on each screen, in % of one core, from
//    /proc/<pid>/stat;
//  - the median frame period of play at each difficulty against its frame
//    delay, read from the window: the line grows one pixel a frame;
//  - the time from F11 to the first full-screen picture, and back.
// Run it with tools/measure.sh; CATCHLINE_BIN picks another build of the game.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <sys/select.h>

#include "harness.h"

namespace {

const double SAMPLE_SECONDS = 3;  // of play
// A waiting screen costs a few ticks of 10 ms a second: sampled longer.
const double IDLE_SECONDS = 5;
const int SCALES[] = {1, 2, 3, 4};
const char *const SCREEN = "3840x2160";
const int SCREEN_W = 3840, SCREEN_H = 2160;
// Full screen on that screen: the largest whole scale, 4, centred.
const int FULL_SCALE = 4;
const int SWITCHES = 7;          // F11 pairs timed at each scale
const int FRAME_WINDOWS = 15;    // frame-period windows wanted at each difficulty
const double WATCH_LIMIT = 40;   // seconds at most spent on them
const double POLL = 0.004;       // seconds between two reads of the window
const double FINE_POLL = 0.001;  // the same, while waiting for the line's next move
// A hit holds the picture still for a second; a running line never stops this long.
const double STALL = 0.3;
const int START_X = 320;         // the line starts at (320, 240)
const int TRAIL_ROW = 240;

struct difficulty {
    const char *name;
    int delay_ms;
    double span;           // seconds of a frame-period window: 45 frames or more, under a hit's second
    const char *play_row;  // its row in the CPU table
};
const difficulty difficulties[] = {
    {"EASY", 20, 0.9, "play, EASY"}, {"NORMAL", 10, 0.5, "play, NORMAL"}, {"HARD", 2, 0.25, "play, HARD"}};
enum { EASY, NORMAL, HARD };

// Seconds on the monotonic clock.
double now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Sleeps: the game runs undisturbed meanwhile.
void pause_for(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Polls pred every POLL seconds until it holds or the time is up: finer than the
// harness's wait, for timing what the window shows.
bool poll(const std::function<bool()> &pred, double seconds)
{
    double end = now() + seconds;
    while (!pred()) {
        if (now() > end)
            return false;
        pause_for(POLL);
    }
    return true;
}

// Mean ms of what rest(2) does on Unix, a select with no descriptors for 2 ms,
// over 500 calls: the least a frame at HARD can take on this machine now.
double bare_rest()
{
    const int calls = 500;
    double t0 = now();
    for (int i = 0; i < calls; i++) {
        timeval two_ms = {0, 2000};
        select(0, nullptr, nullptr, nullptr, &two_ms);
    }
    return 1000 * (now() - t0) / calls;
}

// The three load averages, as uptime shows them.
std::string load_average()
{
    std::ifstream in("/proc/loadavg");
    double a = 0, b = 0, c = 0;
    in >> a >> b >> c;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f, %.2f, %.2f", a, b, c);
    return text;
}

// True when both hold the same rows of pixels.
bool same_rows(const std::vector<std::vector<rgb>> &a, const std::vector<std::vector<rgb>> &b)
{
    auto same = [](const rgb &p, const rgb &q) { return p.r == q.r && p.g == q.g && p.b == q.b; };
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].size() != b[i].size() || !std::equal(a[i].begin(), a[i].end(), b[i].begin(), same))
            return false;
    return true;
}

// The median of v; -1 for none.
double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct usage {
    double game = 0, x = 0;  // % of one core
    bool ok = false;         // the screen was reached and held as meant
};

// One screen's row in the CPU table, and the most it may cost.
struct cpu_row {
    const char *name;
    const char *target;
};
const cpu_row cpu_rows[] = {
    {"main menu, pointer still", "≤ 5 %"},
    {"difficulty menu", "≤ 5 %"},
    {"help screen", "≤ 3 %"},
    {"start wait of a level", "≤ 3 %"},
    {"paused with P", "≤ 3 %"},
    {"paused by another window's focus", "≤ 3 %"},
    {"play, EASY", "—"},
    {"play, NORMAL", "—"},
    {"play, HARD", "≤ 20 %"},
};

// Everything measured at one scale.
struct scale_result {
    int scale = 0;
    std::string load_before, load_after;
    std::map<std::string, usage> cpu;
    double frame[3] = {-1, -1, -1};  // median frame period, ms
    double rest_ms = -1;             // a bare rest(2) meanwhile, ms
    int windows[3] = {0, 0, 0};
    std::vector<double> to_full, to_window;  // seconds
    double xdotool = -1;  // seconds xdotool takes to start and connect: part of each switch
};

// When the window was seen to show the line's head at x (-1: no trail).
struct sighting {
    double t;
    int x;
};

class Meter : public GameWindow {
public:
    void TestBody() override {}

    // Measures one scale: the screens without a window manager, then full screen under openbox.
    scale_result measure(int s)
    {
        scale_result r;
        r.scale = s;
        screen_size = SCREEN;
        game_args = {"--scale", std::to_string(s)};
        r.load_before = load_average();
        result = &r;
        screens();
        switches();
        r.load_after = load_average();
        return r;
    }

private:
    scale_result *result = nullptr;

    // CPU of the game and of the X server over the next given seconds.
    usage sample(double seconds)
    {
        double g0 = cpu_seconds(game), x0 = cpu_seconds(xvfb), t0 = now();
        pause_for(seconds);
        double t = now() - t0;
        usage u;
        u.game = 100 * (cpu_seconds(game) - g0) / t;
        u.x = 100 * (cpu_seconds(xvfb) - x0) / t;
        u.ok = true;
        return u;
    }
    // Notes a screen's CPU; ok says whether the screen was the one meant.
    void row(const char *name, usage u, bool ok)
    {
        u.ok = u.ok && ok;
        result->cpu[name] = u;
    }
    // Escape held until the main menu shows; false if it never does.
    bool to_main_menu()
    {
        return hold_key_until("Escape", [&](const shot &sh) { return shows(sh, MAIN_SHEET); });
    }

    // The line's head while it runs left from the start along row 240; -1 when
    // there is no trail (a start wait).
    int head()
    {
        std::vector<rgb> r = grab_row(TRAIL_ROW);
        return r.size() == 640 ? head_left(r.data()) : -1;
    }

    // The menus, help, a start wait, play, its pauses and its frame periods.
    void screens()
    {
        SetUp();
        open_main_menu();
        read_view();
        bool ok = scale == result->scale;
        xdo("mousemove " + std::to_string(origin_x + win_w - 2) + " " + std::to_string(origin_y + win_h - 2));
        row("main menu, pointer still", sample(IDLE_SECONDS), ok && wait_quadrant(MAIN_SHEET, 0, 0, 1));
        choose(MAIN_SHEET, 1, 90, 160);
        ok = wait_quadrant(DIFI_SHEET, 0, 0);
        row("difficulty menu", sample(IDLE_SECONDS), ok);
        to_main_menu();
        choose(MAIN_SHEET, 2, 200, 380);
        ok = wait_shot([](const shot &sh) { return count_colour(sh, shown_colour(9), 0, 0, 639, 19) > 50; }, 10);
        row("help screen", sample(IDLE_SECONDS), ok);
        to_main_menu();
        for (const difficulty &d : difficulties)
            play(d);
        paused_with_p();
        paused_by_focus();
        press_close_button();
        wait_exit(5);
        TearDown();
    }

    // From the main menu to the start wait of level 1 at d; true once it shows.
    bool start_level(const difficulty &d)
    {
        menu_to_level(static_cast<int>(&d - difficulties));
        return wait_start();
    }
    // Waits for a start wait: no trail, the balls drawn.
    bool wait_start()
    {
        // At EASY a line let go runs up to 6 s to the edge, then a hit holds a second.
        return wait_for([&] { return head() < 0; }, 10) &&
               wait_shot([](const shot &sh) { return count_colour(sh, rgb{0, 0, 255}) > 5000; }, 5);
    }

    // CPU of play at d (and of the start wait at HARD), then its frame periods.
    void play(const difficulty &d)
    {
        bool ok = start_level(d);
        if (&d == &difficulties[HARD])
            row("start wait of a level", sample(IDLE_SECONDS), ok);
        row(d.play_row, play_cpu(d), ok);
        frames(d);
        to_main_menu();
    }

    // CPU while the line runs left from a start wait, over runs short enough to
    // end before the edge, until SAMPLE_SECONDS in all. A run counts only when
    // its line went on unbroken: far enough, and still moving afterwards.
    usage play_cpu(const difficulty &d)
    {
        double run = std::min(SAMPLE_SECONDS, 0.7 * START_X * d.delay_ms / 1000.0);
        int far_enough = START_X - static_cast<int>(0.6 * run * 1000 / d.delay_ms);
        double g = 0, x = 0, t = 0;
        for (int tries = 0; t < SAMPLE_SECONDS - 0.01 && tries < 30; tries++) {
            if (!wait_start())
                break;
            xdo("keydown Left");
            usage u = sample(run);
            xdo("keyup Left");
            int h1 = head();
            bool moving = poll([&] { return head() < h1; }, 0.1);
            if (h1 >= 0 && h1 <= far_enough && moving) {
                g += u.game * run;
                x += u.x * run;
                t += run;
            } else {
                std::fprintf(stderr, "%dx %s: a run met something (head at %d, %s), taken again\n", result->scale,
                             d.name, h1, moving ? "moving" : "still");
            }
        }
        usage u;
        u.game = t > 0 ? g / t : 0;
        u.x = t > 0 ? x / t : 0;
        u.ok = t >= SAMPLE_SECONDS - 0.01;
        return u;
    }

    // Reads the head every FINE_POLL seconds until it is no longer at x: when
    // and where it was first seen elsewhere; t = -1 if it stayed for STALL.
    sighting next_move(int x)
    {
        double start = now();
        for (;;) {
            double t = now();
            int seen = head();
            if (seen != x)
                return {t, seen};
            if (t - start > STALL)
                return {-1, seen};
            pause_for(FINE_POLL);
        }
    }

    // One frame-period window from the sighting a, which becomes the next
    // window's start; the period in ms, or -1 when the line's run broke (a hit,
    // a new attempt). The window sleeps, so reading the window disturbs little.
    double window(sighting &a, const difficulty &d)
    {
        pause_for(d.span - 0.02);
        int x = head();
        sighting b = next_move(x);
        // b is a frame the game showed on time only if the line goes on from it:
        // a hit shows its last frame at once, then holds still.
        sighting c = b.t >= 0 && b.x >= 0 ? next_move(b.x) : b;
        bool on = x >= 0 && x < a.x && b.t >= 0 && b.x >= 0 && b.x < x && c.t >= 0 && c.x >= 0 && c.x < b.x;
        double period = on ? 1000 * (b.t - a.t) / (a.x - b.x) : -1;
        a = c;
        return period;
    }

    // Holds Left from the start wait and times frames over windows of d.span
    // seconds, until FRAME_WINDOWS are known or WATCH_LIMIT is up.
    void frames(const difficulty &d)
    {
        int k = static_cast<int>(&d - difficulties);
        std::vector<double> periods;
        if (k == HARD)
            result->rest_ms = bare_rest();
        wait_start();
        xdo("keydown Left");
        double end = now() + WATCH_LIMIT;
        sighting a = next_move(-1);
        while (periods.size() < static_cast<size_t>(FRAME_WINDOWS) && now() < end) {
            if (a.t < 0 || a.x < 0) {
                a = next_move(a.x);
                continue;
            }
            double p = window(a, d);
            if (p > 0)
                periods.push_back(p);
        }
        xdo("keyup Left");
        result->frame[k] = median(periods);
        result->windows[k] = static_cast<int>(periods.size());
    }

    // A paused game's window: the frame dimmed, no ball in full blue.
    static bool dimmed(const shot &sh)
    {
        return !sh.px.empty() && count_colour(sh, rgb{0, 0, 255}) == 0 &&
               count_colour(sh, shown_colour(15), 0, 200, 639, 264) > 300;
    }

    // Gets the line running left at EASY and pauses it with pause(); true once
    // the window shows the paused game. A hit first means another try.
    bool pause_in_play(const std::function<void()> &pause)
    {
        for (int round = 0; round < 4; round++) {
            if (!hold_key_until("Left", [&](const shot &) { return head() >= 0 && head() < 310; }))
                continue;
            pause();
            if (wait_shot(dimmed, 3))
                return true;
        }
        return false;
    }

    // CPU of a game paused with pause(); the picture must stay as it is.
    void paused_row(const char *name, const std::function<void()> &pause)
    {
        bool ok = start_level(difficulties[EASY]) && pause_in_play(pause);
        shot before = grab();
        usage u = sample(IDLE_SECONDS);
        row(name, u, ok && differing(before, grab()) == 0 && dimmed(before));
    }

    // Pauses with P at EASY, notes its CPU and goes back to the main menu.
    void paused_with_p()
    {
        paused_row("paused with P", [&] { xdo("key p"); });
        to_main_menu();
    }

    // The same, paused by giving the focus to another window.
    void paused_by_focus()
    {
        // Beside the game's window, which at 3x and 4x covers where it opens.
        unsigned long logo = open_other_window();
        xdo("windowmove " + std::to_string(logo) + " " + std::to_string(SCREEN_W - 300) + " 100");
        focus(win);
        paused_row("paused by another window's focus", [&] { focus(logo); });
        focus(win);
        to_main_menu();
    }

    // Rows of the picture that tell a start wait from any other view of it.
    std::vector<std::vector<rgb>> marks()
    {
        std::vector<std::vector<rgb>> rows;
        for (int y : {60, 150, 240, 330, 420})
            rows.push_back(grab_row(y));
        return rows;
    }

    // Seconds from pressing F11 to the first picture at scale s in a w x h
    // window showing the rows it showed before; -1 if none within 5 s.
    double time_switch(int w, int h, int s)
    {
        std::vector<std::vector<rgb>> before = marks();
        double t0 = now();
        xdo("key F11");
        bool shown = poll([&] {
            read_view();
            return win_w == w && win_h == h && scale == s && same_rows(marks(), before);
        }, 5);
        double t = now() - t0;
        // The window manager may still move the window after its new size.
        int x = -1, y = -1;
        wait_for([&] {
            bool same = x == origin_x && y == origin_y;
            x = origin_x;
            y = origin_y;
            read_view();
            return same && x == origin_x && y == origin_y;
        }, 5);
        return shown ? t : -1;
    }

    // F11 at a level's start wait under openbox, to full screen and back, SWITCHES times.
    void switches()
    {
        SetUp();
        start_window_manager();
        open_main_menu();
        bool ok = start_level(difficulties[EASY]);
        shot still;
        ok = ok && wait_still(still, 0.3, 5);
        int s = result->scale;
        std::vector<double> starts;
        for (int i = 0; i < SWITCHES; i++) {
            double t0 = now();
            xdo("sleep 0");
            starts.push_back(now() - t0);
        }
        result->xdotool = median(starts);
        for (int i = 0; ok && i < SWITCHES; i++) {
            double full = time_switch(SCREEN_W, SCREEN_H, FULL_SCALE);
            double back = time_switch(640 * s, 480 * s, s);
            ok = full >= 0 && back >= 0;
            if (ok) {
                result->to_full.push_back(full);
                result->to_window.push_back(back);
            }
        }
        if (!ok)
            std::fprintf(stderr, "scale %d: a switch did not show the picture\n%s", s, describe_windows().c_str());
        press_close_button();
        wait_exit(5);
        TearDown();
    }
};

// A table's heading: the first column, more columns, one per scale, the target.
std::string header(const std::string &first, const std::vector<scale_result> &rs, const std::string &more)
{
    std::string h = "| " + first + " |" + more;
    std::string rule = "|---|" + std::string(more.empty() ? "" : "---|");
    for (const scale_result &r : rs) {
        h += " " + std::to_string(r.scale) + "× |";
        rule += "---|";
    }
    return h + " target |\n" + rule + "---|\n";
}

// The CPU table: game + X server at each scale, each part in brackets.
void print_cpu(const std::vector<scale_result> &rs)
{
    std::printf("CPU of the game + the X server, %% of one core (game + X server):\n\n%s",
                header("screen", rs, "").c_str());
    for (const cpu_row &c : cpu_rows) {
        std::printf("| %s |", c.name);
        for (const scale_result &r : rs) {
            auto it = r.cpu.find(c.name);
            if (it == r.cpu.end() || !it->second.ok)
                std::printf(" not reached |");
            else
                std::printf(" %.1f %% (%.1f + %.1f) |", it->second.game + it->second.x, it->second.game,
                            it->second.x);
        }
        std::printf(" %s |\n", c.target);
    }
}

// The frame-period table: median and ratio to the delay at each scale.
void print_frames(const std::vector<scale_result> &rs)
{
    std::printf("\nMedian frame period (windows of 0.9 s at EASY, 0.5 s at NORMAL, 0.25 s at HARD; their number in brackets):\n\n%s",
                header("difficulty", rs, " frame delay |").c_str());
    const char *targets[] = {"≤ 1.05×", "≤ 1.05×", "≤ 1.10×"};
    for (int k = 0; k < 3; k++) {
        const difficulty &d = difficulties[k];
        std::printf("| %s | %d ms |", d.name, d.delay_ms);
        for (const scale_result &r : rs)
            std::printf(" %.2f ms (%.2f×, %d) |", r.frame[k], r.frame[k] / d.delay_ms, r.windows[k]);
        std::printf(" %s |\n", targets[k]);
    }
    std::printf("| a bare rest(2) meanwhile (select for 2 ms, mean of 500) | 2 ms |");
    for (const scale_result &r : rs)
        std::printf(" %.2f ms (%.2f×) |", r.rest_ms, r.rest_ms / 2);
    std::printf(" — |\n");
}

// The F11 table and the load averages of each scale's run.
void print_switches(const std::vector<scale_result> &rs)
{
    std::printf("\nF11 at a start wait under openbox, median of the switches (their number in brackets), from\n"
                "the start of xdotool (its own start and connection, another process: median");
    for (const scale_result &r : rs)
        std::printf(" %.0f ms", 1000 * r.xdotool);
    std::printf("):\n\n%s", header("switch", rs, "").c_str());
    std::printf("| F11 to the first full-screen picture |");
    for (const scale_result &r : rs)
        std::printf(" %.3f s (%zu) |", median(r.to_full), r.to_full.size());
    std::printf(" ≤ 0.5 s |\n| F11 back to the first picture in the window |");
    for (const scale_result &r : rs)
        std::printf(" %.3f s (%zu) |", median(r.to_window), r.to_window.size());
    std::printf(" — |\n\nLoad average (uptime) before and after each scale:\n");
    for (const scale_result &r : rs)
        std::printf("- %d×: %s, then %s\n", r.scale, r.load_before.c_str(), r.load_after.c_str());
}

}  // namespace

// Measures every scale (or those given as arguments, 1 to 4) and prints the tables.
int main(int argc, char **argv)
{
    std::vector<int> scales(std::begin(SCALES), std::end(SCALES));
    if (argc > 1)
        scales.clear();
    for (int i = 1; i < argc; i++)
        scales.push_back(std::atoi(argv[i]));
    std::vector<scale_result> results;
    for (int s : scales) {
        Meter m;
        results.push_back(m.measure(s));
        std::fprintf(stderr, "scale %d measured\n", s);
    }
    print_cpu(results);
    print_frames(results);
    print_switches(results);
    return 0;
}
