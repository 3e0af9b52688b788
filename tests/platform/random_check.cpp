// Built for Windows and the web beside the game (never shipped): holds the
// game's copy of this platform's rand (platform/sys_random.h) against the C
// library's real one, over long runs after several seeds. Prints one line;
// exits 0 when every draw matched, 1 at the first that did not.
#include <cstdio>
#include <cstdlib>

#include "platform/sys_random.h"
#include "rules/generators.h"

static const int DRAWS = 100000;

static const char *kind_name(int kind)
{
    switch (kind) {
    case GEN_GLIBC:
        return "glibc";
    case GEN_MSVCRT:
        return "msvcrt";
    case GEN_MUSL:
        return "musl";
    default:
        return "unknown";
    }
}

int main()
{
    const unsigned seeds[] = {0u, 1u, 12345u, 1700000000u, 2147483647u, 2147483648u, 4294967295u};
    int kind = sys_generator_kind();
    for (unsigned seed : seeds) {
        generator copy;
        seed_generator(copy, kind, seed);
        std::srand(seed);
        for (int i = 0; i < DRAWS; i++) {
            int real = std::rand();
            int copied = generator_draw(copy);
            if (real != copied) {
                std::printf("random_check: %s's copy differs from rand() at draw %d after srand(%u): %d, rand() %d\n",
                            kind_name(kind), i + 1, seed, copied, real);
                return 1;
            }
        }
    }
    std::srand(12345);
    int first = std::rand();
    std::printf("random_check: %s's copy is rand() (RAND_MAX %d) over %d draws after each of %d seeds; "
                "srand(12345) then %d\n",
                kind_name(kind), RAND_MAX, DRAWS, static_cast<int>(sizeof seeds / sizeof seeds[0]), first);
    return 0;
}
