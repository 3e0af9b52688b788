// This binary supplies its own rand and srand, which the game's code links to
// instead of the C library's: tests can script exact results and count calls.
#include <cstdlib>
#include <deque>
#include <vector>

namespace {
std::deque<int> scripted;
unsigned long long state = 1;
long calls = 0;
int seeds = 0;
}  // namespace

void script_rand(const std::vector<int> &results)
{
    scripted.assign(results.begin(), results.end());
}

long rand_calls() { return calls; }
void reset_rand_calls() { calls = 0; seeds = 0; }
int srand_calls() { return seeds; }

extern "C" int rand() noexcept
{
    calls++;
    if (!scripted.empty()) {
        int r = scripted.front();
        scripted.pop_front();
        return r;
    }
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state >> 33) & 0x7fffffff);
}

extern "C" void srand(unsigned seed) noexcept
{
    seeds++;
    state = seed;
}
