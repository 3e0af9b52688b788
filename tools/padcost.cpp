// Not a test: prints what the idle main menu costs the machine (CPU of the game
// and of the X server, % of one core) with no pad and with a pad plugged in
// (the preloaded one of the pad tests, tests/e2e/fakepad.cpp), which the menu
// polls about 60 times a second. tools/padcost.sh builds and runs it.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "harness.h"
#include "menukeys.h"

namespace {

const double SAMPLE_SECONDS = 10;
const int ROUNDS = 3;

std::string load_average()
{
    std::ifstream f("/proc/loadavg");
    std::string a, b, c;
    f >> a >> b >> c;
    return a + " " + b + " " + c;
}

class Meter : public GameWindow {
public:
    void TestBody() override {}

    // The menu's CPU over SAMPLE_SECONDS once it shows, with the pad or without.
    void measure(bool with_pad, double &game_cpu, double &x_cpu)
    {
        char dir_name[] = "/tmp/catchline-padcost-XXXXXX";
        if (!mkdtemp(dir_name))
            std::exit(1);
        std::string dir = dir_name;
        SetUp();
        if (with_pad) {
            mkfifo((dir + "/control").c_str(), 0600);
            game_env = {"LD_PRELOAD=" + fakepad_library(), "CATCHLINE_FAKEPAD=" + dir + "/control",
                        "CATCHLINE_FAKEPAD_LOG=" + dir, "CATCHLINE_FAKEPAD_PLUGGED=1"};
        }
        open_main_menu();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        double g0 = cpu_seconds(game), x0 = cpu_seconds(xvfb);
        auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(SAMPLE_SECONDS));
        double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        game_cpu = 100 * (cpu_seconds(game) - g0) / t;
        x_cpu = 100 * (cpu_seconds(xvfb) - x0) / t;
        bool menu = shows(grab(), MAIN_SHEET);
        TearDown();
        if (std::system(("rm -rf " + dir).c_str()) != 0)
            std::fprintf(stderr, "could not remove %s\n", dir.c_str());
        if (!menu)
            std::fprintf(stderr, "the main menu was not on the window: figures void\n");
    }
};

}  // namespace

int main()
{
    std::printf("load average before: %s\n", load_average().c_str());
    std::printf("| main menu, pointer still | game | X server | together |\n|---|---|---|---|\n");
    for (int round = 0; round < ROUNDS; round++)
        for (bool with_pad : {false, true}) {
            Meter m;
            double g = 0, x = 0;
            m.measure(with_pad, g, x);
            std::printf("| %s (round %d) | %.1f %% | %.1f %% | %.1f %% |\n", with_pad ? "a pad plugged in" : "no pad",
                        round + 1, g, x, g + x);
            std::fflush(stdout);
        }
    std::printf("load average after: %s\n", load_average().c_str());
    return 0;
}
