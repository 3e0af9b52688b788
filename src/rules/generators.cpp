#include "rules/generators.h"

// glibc's random() as TYPE_3: 31 words, the new one the sum of those 31 and 3
// back; its srand fills them from the minimal standard generator and throws
// the first 310 sums away.
static const int GLIBC_WORDS = 31;
static const int GLIBC_SEPARATION = 3;
static const int GLIBC_DISCARDED = 310;
static const int32_t MINSTD_MODULUS = 2147483647;
static const int32_t MINSTD_MULTIPLIER = 16807;
static const int32_t MINSTD_QUOTIENT = 127773;  // the modulus over the multiplier
static const int32_t MINSTD_REMAINDER = 2836;   // the modulus modulo the multiplier
static const uint32_t MSVCRT_MULTIPLIER = 214013;
static const uint32_t MSVCRT_INCREMENT = 2531011;
static const uint64_t MUSL_MULTIPLIER = 6364136223846793005ULL;

static int glibc_draw(generator &g)
{
    uint32_t word = g.ring[g.oldest] += g.ring[g.back];
    if (++g.oldest == GLIBC_WORDS)
        g.oldest = 0;
    if (++g.back == GLIBC_WORDS)
        g.back = 0;
    return static_cast<int>(word >> 1);
}

// As glibc's srandom_r: seed 0 is taken as 1, and the seed is read as a signed
// 32-bit word, so a seed from 2^31 up starts the sequence negative. 16807 * x
// mod (2^31 - 1) goes by Schrage's method, as glibc does, and lands where it does.
static void glibc_seed(generator &g, unsigned seed)
{
    if (seed == 0)
        seed = 1;
    int32_t word = static_cast<int32_t>(seed);
    g.ring[0] = seed;
    for (int i = 1; i < GLIBC_WORDS; i++) {
        int64_t high = word / MINSTD_QUOTIENT;
        int64_t low = word % MINSTD_QUOTIENT;
        word = static_cast<int32_t>(MINSTD_MULTIPLIER * low - MINSTD_REMAINDER * high);
        if (word < 0)
            word += MINSTD_MODULUS;
        g.ring[i] = static_cast<uint32_t>(word);
    }
    g.oldest = GLIBC_SEPARATION;
    g.back = 0;
    for (int i = 0; i < GLIBC_DISCARDED; i++)
        glibc_draw(g);
}

void seed_generator(generator &g, int kind, unsigned seed)
{
    g = generator();
    g.kind = kind;
    if (kind == GEN_GLIBC)
        glibc_seed(g, seed);
    else if (kind == GEN_MSVCRT)
        g.x = seed;
    else if (kind == GEN_MUSL)
        g.x = seed - 1u;  // in unsigned int, as musl does: srand(0) gives 2^32 - 1
}

int generator_draw(generator &g)
{
    switch (g.kind) {
    case GEN_GLIBC:
        return glibc_draw(g);
    case GEN_MSVCRT: {
        uint32_t x = static_cast<uint32_t>(g.x) * MSVCRT_MULTIPLIER + MSVCRT_INCREMENT;
        g.x = x;
        return static_cast<int>((x >> 16) & 0x7fff);
    }
    case GEN_MUSL:
        g.x = MUSL_MULTIPLIER * g.x + 1;
        return static_cast<int>(g.x >> 33);
    default:
        return 0;
    }
}

int generator_words(const generator &g, uint32_t out[GENERATOR_MAX_WORDS])
{
    switch (g.kind) {
    case GEN_GLIBC:
        for (int k = 0; k < GLIBC_WORDS; k++)
            out[k] = g.ring[(g.oldest + k) % GLIBC_WORDS];
        return GLIBC_WORDS;
    case GEN_MSVCRT:
        out[0] = static_cast<uint32_t>(g.x);
        return 1;
    case GEN_MUSL:
        out[0] = static_cast<uint32_t>(g.x);
        out[1] = static_cast<uint32_t>(g.x >> 32);
        return 2;
    default:
        return 0;
    }
}

int generator_word_count(int kind)
{
    switch (kind) {
    case GEN_GLIBC:
        return GLIBC_WORDS;
    case GEN_MSVCRT:
        return 1;
    case GEN_MUSL:
        return 2;
    default:
        return 0;
    }
}

int generator_from_words(generator &g, int kind, const uint32_t *words, int n)
{
    int count = generator_word_count(kind);
    if (count == 0 || n != count)
        return 0;
    g = generator();
    g.kind = kind;
    if (kind == GEN_GLIBC) {
        for (int k = 0; k < GLIBC_WORDS; k++)
            g.ring[k] = words[k];
        g.oldest = 0;
        g.back = GLIBC_WORDS - GLIBC_SEPARATION;
    } else if (kind == GEN_MSVCRT) {
        g.x = words[0];
    } else {
        g.x = words[0] | static_cast<uint64_t>(words[1]) << 32;
    }
    return 1;
}
