/*
 * Steps the copied generator on each draw; a live draw also calls std::rand, returns its number
 * and, on a mismatch, sets astray until the stream is started anew.
 */
#include "rules/draws.h"

#include <cstdlib>

#include "platform/sys_random.h"

void seed_draws(draws &stream, unsigned seed)
{
    std::srand(seed);
    seed_generator(stream.copy, sys_generator_kind(), seed);
    stream.replaying = 0;
    stream.astray = 0;
}

void replay_draws(draws &stream, const generator &saved)
{
    stream.copy = saved;
    stream.replaying = 1;
    stream.astray = 0;
}

int draw(draws &stream)
{
    int copied = generator_draw(stream.copy);
    if (stream.replaying)
        return copied;
    int r = std::rand();
    if (r != copied)
        stream.astray = 1;
    return r;
}
