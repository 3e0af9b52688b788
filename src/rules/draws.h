// The game's random stream: every number play draws (the field's set-up, the
// trail's colour) comes from here, held in the game's state. Live, it is the
// C library's rand(), as the game always drew, with this platform's copy
// stepped alongside so that the stream's state can be saved for a replay;
// replaying, it is the copy alone, and rand() is never called.
#ifndef DRAWS_H
#define DRAWS_H

#include "rules/generators.h"

struct draws {
    generator copy;     // what this platform's rand() should be drawing, or the saved stream
    int replaying = 0;  // 1: the copy alone draws
    int astray = 0;     // 1 once a live draw differed from the copy: its state no longer tells the stream's
};

// A live stream: srand(seed), and the copy of this platform's kind seeded the same.
void seed_draws(draws &stream, unsigned seed);

// A replaying stream that goes on from the saved state: rand() is left alone.
void replay_draws(draws &stream, const generator &saved);

// The next number. Live: rand()'s, with astray set if the copy drew another
// (something else drew from rand, or the copy is not this platform's rand).
int draw(draws &stream);

#endif
