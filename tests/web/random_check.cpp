// The page's copy of its C library's rand, on the page's own engine: built
// with emscripten against its C library (musl's rand) and the page's
// platform file, run in node by tests/web_test.sh. For each seed, a long run
// of the copy's draws is compared with rand()'s, and the game's live stream
// (rand with the copy stepped alongside) must never find them apart, so that
// a try played in a browser replays anywhere from the stream's state.
// Prints one line; exits 0 when every draw agreed, 1 with the first that did not.
#include <cstdio>
#include <cstdlib>

#include "platform/sys_random.h"
#include "rules/draws.h"
#include "rules/generators.h"

int main()
{
    const unsigned SEEDS[] = {0u, 1u, 2u, 12345u, 1799000000u, 2147483647u, 2147483648u, 4294967295u};
    const int DRAWS = 200000;
    if (sys_generator_kind() != GEN_MUSL) {
        std::printf("random_check: the page's generator is of kind %d, not musl's\n", sys_generator_kind());
        return 1;
    }
    int seeds = 0;
    for (unsigned seed : SEEDS) {
        generator g;
        seed_generator(g, GEN_MUSL, seed);
        std::srand(seed);
        for (int i = 0; i < DRAWS; i++) {
            int want = std::rand();
            int got = generator_draw(g);
            if (got != want) {
                std::printf("random_check: seed %u, draw %d: rand() gave %d, the copy %d\n", seed, i + 1, want, got);
                return 1;
            }
        }
        draws live;
        seed_draws(live, seed);
        for (int i = 0; i < DRAWS; i++)
            draw(live);
        if (live.astray) {
            std::printf("random_check: seed %u: the live stream found rand() and the copy apart\n", seed);
            return 1;
        }
        seeds++;
    }
    std::printf("random_check: musl's rand() and the page's copy agree on %d draws of each of %d seeds\n", DRAWS,
                seeds);
    return 0;
}
