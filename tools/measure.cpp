// What each screen of the real game costs the machine, and how fast play runs.
// Starts the game in its own Xvfb (through the end-to-end harness), visits every
// screen and prints two Markdown tables:
//  - CPU of the game and of the X server on each screen, in % of one core, from
//    /proc/<pid>/stat over a few seconds;
//  - the median frame period of play at each difficulty against its frame delay,
//    read from the window: the line grows one pixel a frame.
// Run it with tools/measure.sh; CATCHLINE_BIN picks another build of the game.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"

namespace {

const int SAMPLE_SECONDS = 3;

struct difficulty {
    const char *name;
    int delay_ms;
};
const difficulty difficulties[] = {{"EASY", 20}, {"NORMAL", 10}, {"HARD", 2}};

double now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct usage {
    double game, x;  // % of one core
};

class Meter : public GameWindow {
public:
    void TestBody() override {}

    void run()
    {
        SetUp();
        open_main_menu();
        xdo("mousemove 330 330");
        row("main menu, pointer still", sample(SAMPLE_SECONDS));
        choose(MAIN_SHEET, 1, 90, 160);
        wait_quadrant(DIFI_SHEET, 0, 0);
        row("difficulty menu", sample(SAMPLE_SECONDS));
        hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); });
        choose(MAIN_SHEET, 2, 200, 380);
        wait_shot([](const shot &s) { return count_colour(s, shown_colour(9), 0, 0, 639, 19) > 50; }, 10);
        row("help screen", sample(SAMPLE_SECONDS));
        hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); });
        for (const difficulty &d : difficulties)
            play(d);
        background_hold();
        press_close_button();
        wait_exit(5);
        TearDown();
        print();
    }

private:
    usage sample(double seconds)
    {
        double g0 = cpu_seconds(game), x0 = cpu_seconds(xvfb), t0 = now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return cpu_since(g0, x0, t0);
    }
    usage cpu_since(double g0, double x0, double t0)
    {
        double t = now() - t0;
        return usage{100 * (cpu_seconds(game) - g0) / t, 100 * (cpu_seconds(xvfb) - x0) / t};
    }
    void row(const std::string &what, usage u) { cpu_rows.push_back({what, u}); }

    void start_level(const difficulty &d)
    {
        menu_to_level(static_cast<int>(&d - difficulties));
    }

    // The line's head while it runs left from the start along row 240; -1 when
    // there is no trail (a new attempt).
    int head()
    {
        std::vector<rgb> r = grab_row(240);
        return r.size() == 640 ? head_left(r.data()) : -1;
    }

    void play(const difficulty &d)
    {
        start_level(d);
        row(std::string("start wait, ") + d.name, sample(SAMPLE_SECONDS));
        // Left from the start: about 250 frames before the line meets the edge.
        xdo("keydown Left");
        row(std::string("play, ") + d.name, sample(std::min(3.0, 0.25 * d.delay_ms)));
        xdo("keyup Left");
        hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); });
        start_level(d);
        time_frames(d);
        hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); });
    }

    // Holds Left from the start wait and times the line over windows of about 40
    // frames; a hit (the head stalls, then the trail vanishes) starts a new window.
    // Reading the window costs the X server: CPU is not measured meanwhile.
    void time_frames(const difficulty &d)
    {
        double span = std::max(0.2, 40 * d.delay_ms / 1000.0);
        double stall = std::max(0.06, 3 * d.delay_ms / 1000.0);
        auto gap = std::chrono::milliseconds(10);
        std::vector<double> periods;
        double t0 = now();
        xdo("keydown Left");
        double start_t = -1, change_t = 0;
        int start_x = -1, last_x = -1;
        while (periods.size() < 25 && now() - t0 < 20) {
            double t = now();
            int x = head();
            if (x < 0 || (last_x >= 0 && x > last_x) || (last_x >= 0 && x == last_x && t - change_t > stall)) {
                start_t = -1;  // no trail, a jump back, or a stall: this window is spoilt
            } else if (start_t < 0) {
                start_t = t;
                start_x = x;
            } else if (t - start_t >= span && x < start_x) {
                periods.push_back(1000 * (t - start_t) / (start_x - x));
                start_t = t;
                start_x = x;
            }
            if (x != last_x)
                change_t = t;
            last_x = x;
            std::this_thread::sleep_for(gap);
        }
        xdo("keyup Left");
        std::sort(periods.begin(), periods.end());
        double median = periods.empty() ? -1 : periods[periods.size() / 2];
        frame_rows.push_back({d, median, static_cast<int>(periods.size())});
    }

    // A level in play at EASY, then the focus given to another window.
    void background_hold()
    {
        unsigned long logo = open_other_window();
        focus(win);
        start_level(difficulties[0]);
        hold_key_until("Left", [&](const shot &) { return head() >= 0 && head() < 310; });
        focus(logo);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        shot before = grab();
        usage u = sample(SAMPLE_SECONDS);
        bool still = differing(before, grab()) == 0;
        row(std::string("play held in the background") + (still ? "" : " (the picture moved!)"), u);
        focus(win);
    }

    void print()
    {
        std::printf("| screen | game | X server |\n|---|---|---|\n");
        for (const auto &r : cpu_rows)
            std::printf("| %s | %.1f %% | %.1f %% |\n", r.first.c_str(), r.second.game, r.second.x);
        std::printf("\n| difficulty | frame delay | median frame period | ratio | windows |\n|---|---|---|---|---|\n");
        for (const auto &f : frame_rows)
            std::printf("| %s | %d ms | %.2f ms | %.2f | %d |\n", f.d.name, f.d.delay_ms, f.median,
                        f.median / f.d.delay_ms, f.windows);
    }

    struct frame_row {
        difficulty d;
        double median;
        int windows;
    };
    std::vector<std::pair<std::string, usage>> cpu_rows;
    std::vector<frame_row> frame_rows;
};

}  // namespace

int main()
{
    Meter m;
    m.run();
    return 0;
}
