// This binary supplies its own rand, srand, rest and clock_gettime, which the
// game's code links to instead of the C library's and Allegro's: tests script
// exact random results, count calls, see every wait the game asks for without
// waiting, and set the wall clock off. rand and srand can also pass through to
// the C library's own, to hold the game's copy of it against the real one.
#include <dlfcn.h>
#include <time.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <vector>

namespace {
std::deque<int> scripted;
unsigned long long state = 1;
long calls = 0;
int seeds = 0;
bool from_c_library = false;
std::vector<unsigned> waits;
std::atomic<long> wall_offset{0};
}  // namespace

void shift_wall_clock(long seconds)
{
    wall_offset = seconds;
}

// The C library's clock, the wall clock read shift_wall_clock's seconds ahead.
extern "C" int clock_gettime(clockid_t clock, struct timespec *ts) noexcept
{
    using reader = int (*)(clockid_t, struct timespec *);
    static const reader real = reinterpret_cast<reader>(dlsym(RTLD_NEXT, "clock_gettime"));
    int result = real(clock, ts);
    if (result == 0 && clock == CLOCK_REALTIME)
        ts->tv_sec += wall_offset;
    return result;
}

const std::vector<unsigned> &rests() { return waits; }
void reset_rests() { waits.clear(); }

extern "C" void rest(unsigned int ms)
{
    waits.push_back(ms);
}

void script_rand(const std::vector<int> &results)
{
    scripted.assign(results.begin(), results.end());
}

void rand_from_c_library(bool on)
{
    from_c_library = on;
}

long rand_calls() { return calls; }
void reset_rand_calls() { calls = 0; seeds = 0; }
int srand_calls() { return seeds; }

extern "C" int rand() noexcept
{
    using drawer = int (*)();
    static const drawer real = reinterpret_cast<drawer>(dlsym(RTLD_NEXT, "rand"));
    calls++;
    if (!scripted.empty()) {
        int r = scripted.front();
        scripted.pop_front();
        return r;
    }
    if (from_c_library)
        return real();
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state >> 33) & 0x7fffffff);
}

extern "C" void srand(unsigned seed) noexcept
{
    using seeder = void (*)(unsigned);
    static const seeder real = reinterpret_cast<seeder>(dlsym(RTLD_NEXT, "srand"));
    seeds++;
    state = seed;
    // Seeded always, so that a test may switch over after seeding.
    real(seed);
}
