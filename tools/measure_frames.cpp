// How fast play runs and what it costs, for two builds of the game side by side:
// for each round, each scale and each build, the game starts with --scale N in
// its own 3840x2160 Xvfb with tools/frame_probe preloaded, the line is held
// running left at HARD (into the edge, the hit's second and the level's restart
// included), then at NORMAL and EASY. From the probe's notes:
//  - the frame period: from one frame's rest to the next, within runs of frames;
//  - the frame's work: from the end of one rest to the start of the next;
//  - how long rest(delay) really took, and how much of that was the select
//    inside it (what Allegro adds around its sleep);
//  - bytes of pictures handed to the X server per second of HARD frames;
// and from /proc the CPU of the game and of the X server while HARD was held,
// the hits' seconds left out, and the game's CPU per HARD frame (less swayed by
// other load than the times). Each round first times a bare select(2 ms) here,
// with the default timer slack and with 1 ns: the machine's floor at that
// moment. Prints one Markdown table of the medians over the rounds. Run it
// with tools/measure_frames.sh.
#include <sys/prctl.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"

namespace {

const char *const SCREEN = "3840x2160";
const double HARD_HOLD = 6;    // seconds of HARD: about three runs into the edge, each with its hit
const double OTHER_HOLD = 2.5;  // seconds of NORMAL and EASY: no hit yet
const int HIT_MS = 1000;
const int DELAYS[] = {20, 10, 2};  // EASY, NORMAL, HARD
enum { EASY, NORMAL, HARD };

double now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string load_average()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + ", " + b + ", " + c;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct event {
    char kind;
    double t0, t1;  // seconds, monotonic
    long long value;
};

// Mean ms of a bare select() for 2 ms, as Allegro's rest makes it, over 500
// calls, with this thread's timer slack at slack_ns (0: the system's default):
// the floor of a HARD frame on this machine at this moment.
double bare_select(unsigned long slack_ns)
{
    prctl(PR_SET_TIMERSLACK, slack_ns, 0UL, 0UL, 0UL);
    const int calls = 500;
    double t0 = now();
    for (int i = 0; i < calls; i++) {
        timeval two_ms = {0, 2000};
        select(0, nullptr, nullptr, nullptr, &two_ms);
    }
    double ms = 1000 * (now() - t0) / calls;
    prctl(PR_SET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL);
    return ms;
}

std::vector<event> read_log(const std::string &path)
{
    std::vector<event> ev;
    std::ifstream in(path);
    event e;
    long long t0, t1;
    while (in >> e.kind >> t0 >> t1 >> e.value) {
        e.t0 = t0 / 1e9;
        e.t1 = t1 / 1e9;
        ev.push_back(e);
    }
    return ev;
}

// What one difficulty's frames came to in one session.
struct frames {
    double period = -1, work = -1;      // ms, means within runs
    double rest = -1, select = -1;      // ms a rest(delay) took, and the select inside it
    double bytes_per_s = -1;            // pictures sent during runs of frames
    int count = 0, runs = 0;
};

// Frames at one delay: consecutive rests of that delay with no other rest
// between them make a run; a hit's rest ends it.
frames analyse(const std::vector<event> &ev, int delay, double from, double to)
{
    frames f;
    double span = 0, work = 0, rest = 0, sel = 0, bytes = 0;
    int intervals = 0, rests = 0, selects = 0;
    const event *prev = nullptr;
    double run_start = 0;
    std::vector<std::pair<double, double>> runs;
    for (const event &e : ev) {
        if (e.kind == 's' && e.value > (delay - 1) * 1000 && e.value <= delay * 1000 && e.t0 >= from && e.t1 <= to) {
            sel += e.t1 - e.t0;
            selects++;
        }
        if (e.kind != 'r')
            continue;
        bool frame = e.value == delay && e.t0 >= from && e.t1 <= to;
        if (frame) {
            rest += e.t1 - e.t0;
            rests++;
        }
        if (frame && prev) {
            span += e.t0 - prev->t0;
            work += e.t0 - prev->t1;
            intervals++;
        } else if (frame) {
            run_start = e.t0;
            f.runs++;
        }
        if (!frame && prev)
            runs.push_back({run_start, prev->t1});
        prev = frame ? &e : nullptr;
    }
    if (prev)
        runs.push_back({run_start, prev->t1});
    double run_time = 0;
    for (const auto &r : runs) {
        run_time += r.second - r.first;
        for (const event &e : ev)
            if (e.kind == 'p' && e.t0 >= r.first && e.t0 <= r.second)
                bytes += e.value;
    }
    f.count = rests;
    if (intervals > 0) {
        f.period = 1000 * span / intervals;
        f.work = 1000 * work / intervals;
    }
    if (rests > 0)
        f.rest = 1000 * rest / rests;
    if (selects > 0)
        f.select = 1000 * sel / selects;
    if (run_time > 0)
        f.bytes_per_s = bytes / run_time;
    return f;
}

// Seconds spent in the hit's rests between from and to.
double hit_seconds(const std::vector<event> &ev, double from, double to)
{
    double s = 0;
    for (const event &e : ev)
        if (e.kind == 'r' && e.value == HIT_MS)
            s += std::max(0.0, std::min(e.t1, to) - std::max(e.t0, from));
    return s;
}

struct session {
    frames f[3];
    double cpu_game = -1, cpu_x = -1;  // % of one core while HARD was held, hits' seconds left out
    double cpu_per_frame = -1;         // us of the game's CPU (all its threads) per HARD frame meanwhile
    bool ok = false;
};

struct build {
    std::string name, bin, root;
};

class Session : public GameWindow {
public:
    void TestBody() override {}

    session run(const build &b, int s, const std::string &log)
    {
        session r;
        screen_size = SCREEN;
        SetUp();
        root = b.root;
        setenv("CATCHLINE_BIN", b.bin.c_str(), 1);
        game_args = {"--scale", std::to_string(s)};
        game_env = {"LD_PRELOAD=" + std::string(std::getenv("CATCHLINE_PROBE")), "CATCHLINE_PROBE_LOG=" + log};
        unlink(log.c_str());
        open_main_menu();
        double from[3], to[3], g0 = 0, x0 = 0, g1 = 0, x1 = 0;
        for (int d : {HARD, NORMAL, EASY}) {
            menu_to_level(d);
            from[d] = now();
            if (d == HARD) {
                g0 = cpu_seconds(game);
                x0 = cpu_seconds(xvfb);
            }
            xdo("keydown Left");
            std::this_thread::sleep_for(std::chrono::duration<double>(d == HARD ? HARD_HOLD : OTHER_HOLD));
            xdo("keyup Left");
            to[d] = now();
            if (d == HARD) {
                g1 = cpu_seconds(game);
                x1 = cpu_seconds(xvfb);
            }
            r.ok = hold_key_until("Escape", [&](const shot &sh) { return shows(sh, MAIN_SHEET); });
        }
        press_close_button();
        r.ok = r.ok && wait_exit(10) == 0;
        TearDown();
        std::vector<event> ev = read_log(log);
        for (int d : {EASY, NORMAL, HARD})
            r.f[d] = analyse(ev, DELAYS[d], from[d], to[d]);
        double playing = to[HARD] - from[HARD] - hit_seconds(ev, from[HARD], to[HARD]);
        r.cpu_game = 100 * (g1 - g0) / playing;
        r.cpu_x = 100 * (x1 - x0) / playing;
        if (r.f[HARD].count > 0)
            r.cpu_per_frame = 1e6 * (g1 - g0) / r.f[HARD].count;
        r.ok = r.ok && r.f[HARD].count > 0;
        return r;
    }
};

// "a / b / c" of a figure over the rounds, then its median.
template <typename F>
std::string cell(const std::vector<session> &ss, F figure, const char *format)
{
    std::vector<double> v;
    for (const session &s : ss)
        if (s.ok)
            v.push_back(figure(s));
    char text[64];
    std::snprintf(text, sizeof text, format, median(v));
    return text;
}

void print(const std::vector<build> &builds, const std::vector<int> &scales,
           std::map<std::pair<int, int>, std::vector<session>> &all, int rounds)
{
    std::printf("Medians of %d rounds (game + X server, Xvfb %s):\n\n", rounds, SCREEN);
    std::printf("| build | scale | HARD period | HARD work | rest(2) | select in it | bytes to X per s | "
                "HARD CPU (game + X) | game CPU per frame | NORMAL period | EASY period |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (int s : scales) {
        for (size_t b = 0; b < builds.size(); b++) {
            const std::vector<session> &ss = all[{static_cast<int>(b), s}];
            std::printf("| %s | %d× | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", builds[b].name.c_str(), s,
                        cell(ss, [](const session &x) { return x.f[HARD].period; }, "%.3f ms").c_str(),
                        cell(ss, [](const session &x) { return x.f[HARD].work; }, "%.3f ms").c_str(),
                        cell(ss, [](const session &x) { return x.f[HARD].rest; }, "%.3f ms").c_str(),
                        cell(ss, [](const session &x) { return x.f[HARD].select; }, "%.3f ms").c_str(),
                        cell(ss, [](const session &x) { return x.f[HARD].bytes_per_s / 1e6; }, "%.2f MB").c_str(),
                        cell(ss, [](const session &x) { return x.cpu_game + x.cpu_x; }, "%.1f %%").c_str(),
                        cell(ss, [](const session &x) { return x.cpu_per_frame; }, "%.0f µs").c_str(),
                        cell(ss, [](const session &x) { return x.f[NORMAL].period; }, "%.3f ms").c_str(),
                        cell(ss, [](const session &x) { return x.f[EASY].period; }, "%.3f ms").c_str());
        }
    }
}

}  // namespace

// Arguments: rounds, then name=binary=root for each build. CATCHLINE_PROBE
// names the probe library, CATCHLINE_SCALES the scales (default "1 2 3 4").
int main(int argc, char **argv)
{
    if (argc < 3 || !std::getenv("CATCHLINE_PROBE")) {
        std::fprintf(stderr, "usage: CATCHLINE_PROBE=probe.so measure_frames ROUNDS NAME=BIN=ROOT...\n");
        return 2;
    }
    int rounds = std::atoi(argv[1]);
    std::vector<build> builds;
    for (int i = 2; i < argc; i++) {
        std::string a = argv[i];
        size_t p = a.find('='), q = a.find('=', p + 1);
        builds.push_back({a.substr(0, p), a.substr(p + 1, q - p - 1), a.substr(q + 1)});
    }
    std::vector<int> scales;
    const char *list = std::getenv("CATCHLINE_SCALES");
    for (const char *c = list ? list : "1 2 3 4"; *c; c++)
        if (*c >= '1' && *c <= '8')
            scales.push_back(*c - '0');
    std::map<std::pair<int, int>, std::vector<session>> all;
    std::string log = "/tmp/catchline-probe-" + std::to_string(getpid()) + ".log";
    std::vector<double> default_slack, least_slack;
    for (int round = 1; round <= rounds; round++) {
        default_slack.push_back(bare_select(0));
        least_slack.push_back(bare_select(1));
        std::fprintf(stderr, "round %d: a bare select(2 ms) %.3f ms with the default timer slack, %.3f ms with 1 ns\n",
                     round, default_slack.back(), least_slack.back());
        for (int s : scales) {
            for (size_t b = 0; b < builds.size(); b++) {
                std::string before = load_average();
                Session m;
                session r = m.run(builds[b], s, log);
                all[{static_cast<int>(b), s}].push_back(r);
                std::fprintf(stderr,
                             "round %d %s %dx%s: HARD %.3f ms (work %.3f, rest %.3f, select %.3f, %d frames, %d runs), "
                             "%.2f MB/s, CPU %.1f + %.1f %% (%.0f us a frame); NORMAL %.3f, EASY %.3f ms; load %s, then %s\n",
                             round, builds[b].name.c_str(), s, r.ok ? "" : " (NOT OK)", r.f[HARD].period,
                             r.f[HARD].work, r.f[HARD].rest, r.f[HARD].select, r.f[HARD].count, r.f[HARD].runs,
                             r.f[HARD].bytes_per_s / 1e6, r.cpu_game, r.cpu_x, r.cpu_per_frame, r.f[NORMAL].period,
                             r.f[EASY].period,
                             before.c_str(), load_average().c_str());
            }
        }
    }
    unlink(log.c_str());
    print(builds, scales, all, rounds);
    std::printf("\nA bare select(2 ms) in the measuring program, mean of 500, median of the rounds: %.3f ms with "
                "the default timer slack, %.3f ms with 1 ns.\n",
                median(default_slack), median(least_slack));
    return 0;
}
