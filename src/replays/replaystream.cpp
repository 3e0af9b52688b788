/*
 * Copies a generator's kind and state words into a replay and rebuilds a generator from them,
 * leaving the replay's other fields alone.
 */
#include "replays/replaystream.h"

#include <algorithm>

void set_replay_stream(replay &r, const generator &from)
{
    uint32_t words[GENERATOR_MAX_WORDS];
    r.generator_kind = from.kind;
    r.generator_count = generator_words(from, words);
    std::copy(words, words + r.generator_count, r.generator_words);
}

int replay_stream(const replay &r, generator &to)
{
    return generator_from_words(to, r.generator_kind, r.generator_words, r.generator_count);
}
