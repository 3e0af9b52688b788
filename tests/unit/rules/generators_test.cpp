#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "rules/generators.h"
#include "headless.h"

namespace {

const int ALL_KINDS[] = {GEN_GLIBC, GEN_MSVCRT, GEN_MUSL};

std::vector<int> first_draws(int kind, unsigned seed, int n)
{
    generator g;
    seed_generator(g, kind, seed);
    std::vector<int> out;
    for (int i = 0; i < n; i++)
        out.push_back(generator_draw(g));
    return out;
}

}  // namespace

// The first draws after srand, as each C library gives them: seed 12345 as
// measured on the three platforms (shared notes, random.md); seed 1, every
// library's seed before any srand, as their users know it; seed 0 (glibc takes
// it as 1, musl's seed - 1 wraps in 32 bits) and the largest seed.
TEST(Generators, FirstDrawsAfterASeed)
{
    const struct { int kind; unsigned seed; std::vector<int> draws; } cases[] = {
        {GEN_GLIBC, 12345, {383100999, 858300821, 357768173, 455528251, 133005921}},
        {GEN_GLIBC, 1, {1804289383, 846930886, 1681692777, 1714636915, 1957747793}},
        {GEN_GLIBC, 0, {1804289383, 846930886, 1681692777, 1714636915, 1957747793}},
        {GEN_MSVCRT, 12345, {7584, 19164, 25795, 22125, 5828}},
        {GEN_MSVCRT, 1, {41, 18467, 6334, 26500, 19169}},
        {GEN_MSVCRT, 0, {38, 7719, 21238, 2437, 8855}},
        {GEN_MSVCRT, 4294967295u, {35, 29739, 3374, 11141, 31308}},
        {GEN_MUSL, 12345, {1473967138, 216849396, 2125952541, 533905857, 660513934}},
        {GEN_MUSL, 1, {0, 740882966, 1616430695, 1708849955, 1669437588}},
        {GEN_MUSL, 0, {2049033599, 2025915578, 1407788582, 829275321, 1509453734}},
        {GEN_MUSL, 4294967295u, {1308150633, 1150367849, 1315369323, 868687688, 625072825}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(first_draws(c.kind, c.seed, 5), c.draws) << "kind " << c.kind << ", seed " << c.seed;
}

// glibc's copy is this platform's rand: the same numbers as the real one over
// long runs, with small, large and signed-negative seeds alike.
TEST(Generators, GlibcCopyIsTheRealRand)
{
    rand_from_c_library(true);
    for (unsigned seed : {0u, 1u, 2u, 12345u, 2147483646u, 2147483647u, 2147483648u, 3000000000u, 4294967295u}) {
        generator g;
        seed_generator(g, GEN_GLIBC, seed);
        std::srand(seed);
        int differing = 0;
        for (int i = 0; i < 100000; i++)
            differing += generator_draw(g) != std::rand();
        EXPECT_EQ(differing, 0) << "seed " << seed;
    }
    rand_from_c_library(false);
}

// Drawn a while, saved as words and restored, a generator draws the same as
// the one it was saved from.
TEST(Generators, WordsRoundTrip)
{
    for (int kind : ALL_KINDS) {
        for (int drawn : {0, 1, 30, 31, 1000}) {
            generator original;
            seed_generator(original, kind, 777);
            for (int i = 0; i < drawn; i++)
                generator_draw(original);
            uint32_t words[GENERATOR_MAX_WORDS];
            int n = generator_words(original, words);
            ASSERT_EQ(n, generator_word_count(kind));
            generator restored;
            ASSERT_EQ(generator_from_words(restored, kind, words, n), 1);
            int differing = 0;
            for (int i = 0; i < 10000; i++)
                differing += generator_draw(original) != generator_draw(restored);
            EXPECT_EQ(differing, 0) << "kind " << kind << " after " << drawn;
        }
    }
}

// What the words are, for a saved stream read elsewhere: glibc's last 31
// words of its sequence oldest first (each output is a word halved, the next
// word the sum of those 31 and 3 back); the Windows C runtime's 32-bit state;
// musl's 64-bit state, low word first.
TEST(Generators, WordsAreTheStateAsPublished)
{
    generator g;
    seed_generator(g, GEN_GLIBC, 99);
    std::vector<int> out;
    for (int i = 0; i < 100; i++)
        out.push_back(generator_draw(g));
    uint32_t w[GENERATOR_MAX_WORDS];
    ASSERT_EQ(generator_words(g, w), 31);
    for (int k = 0; k < 31; k++)
        EXPECT_EQ(static_cast<int>(w[k] >> 1), out[100 - 31 + k]) << "word " << k;
    EXPECT_EQ(generator_draw(g), static_cast<int>((w[0] + w[28]) >> 1));

    seed_generator(g, GEN_MSVCRT, 12345);
    ASSERT_EQ(generator_words(g, w), 1);
    EXPECT_EQ(w[0], 12345u);
    generator_draw(g);
    generator_words(g, w);
    EXPECT_EQ(w[0], 12345u * 214013u + 2531011u);

    seed_generator(g, GEN_MUSL, 12345);
    ASSERT_EQ(generator_words(g, w), 2);
    EXPECT_EQ(w[0], 12344u);
    EXPECT_EQ(w[1], 0u);
    generator_draw(g);
    generator_words(g, w);
    uint64_t x = 12344ULL * 6364136223846793005ULL + 1;
    EXPECT_EQ(w[0], static_cast<uint32_t>(x));
    EXPECT_EQ(w[1], static_cast<uint32_t>(x >> 32));
}

// Restoring takes only a known kind with its own count of words, and leaves
// the generator as it was otherwise.
TEST(Generators, RestoreRefusesAWrongKindOrCount)
{
    const uint32_t words[GENERATOR_MAX_WORDS + 1] = {5, 6};
    const struct { int kind, n; } refused[] = {
        {0, 0}, {4, 2}, {-1, 1}, {GEN_GLIBC, 30}, {GEN_GLIBC, 32}, {GEN_MSVCRT, 2}, {GEN_MSVCRT, 0}, {GEN_MUSL, 1},
    };
    for (const auto &c : refused) {
        generator g;
        seed_generator(g, GEN_MSVCRT, 1);
        EXPECT_EQ(generator_from_words(g, c.kind, words, c.n), 0) << "kind " << c.kind << ", " << c.n << " words";
        EXPECT_EQ(g.kind, GEN_MSVCRT);
        EXPECT_EQ(generator_draw(g), 41) << "untouched";
    }
    EXPECT_EQ(generator_word_count(GEN_GLIBC), 31);
    EXPECT_EQ(generator_word_count(GEN_MSVCRT), 1);
    EXPECT_EQ(generator_word_count(GEN_MUSL), 2);
    EXPECT_EQ(generator_word_count(0), 0);
    EXPECT_EQ(generator_word_count(GEN_MUSL + 1), 0);
}
