// The game's own copies of the three C libraries' rand(): glibc's (Linux),
// the Windows C runtime's and musl's (the page). Each draws what that
// library's rand() draws after the same srand(), so a try can be played again
// from the stream's state where it began. Free of Allegro and of the C
// library's own generator.
#ifndef GENERATORS_H
#define GENERATORS_H

#include <cstdint>

enum { GEN_GLIBC = 1, GEN_MSVCRT = 2, GEN_MUSL = 3 };

// The most words any generator's state takes (glibc's).
const int GENERATOR_MAX_WORDS = 31;

// One generator of a kind and its state. glibc's 31 words are a ring: oldest
// is where the next word is written, back the word three before it.
struct generator {
    int kind = 0;
    uint32_t ring[GENERATOR_MAX_WORDS] = {};
    int oldest = 0;
    int back = 0;
    uint64_t x = 0;  // the congruential ones' state (the Windows C runtime's in 32 bits)
};

// Sets g up as that library's srand(seed) does; an unknown kind draws nothing but 0.
void seed_generator(generator &g, int kind, unsigned seed);

// The next number, as that library's rand() would return it.
int generator_draw(generator &g);

// The state as words into out (glibc: the last 31 of its sequence, oldest
// first; the Windows C runtime: 1; musl: 2, low then high); returns the count.
int generator_words(const generator &g, uint32_t out[GENERATOR_MAX_WORDS]);

// How many words a kind's state takes: 31, 1 or 2; 0 for an unknown kind.
int generator_word_count(int kind);

// Sets g to the state of kind held in n words (as generator_words gives them):
// 1, or 0 with g untouched for an unknown kind or a wrong count.
int generator_from_words(generator &g, int kind, const uint32_t *words, int n);

#endif
