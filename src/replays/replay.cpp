/*
 * Keeps the keys held in each frame as runs of equal keys and gives them back in the same order.
 * reserve_try fixes the room, record_frame fills it until the room or the frame limit runs out,
 * and next_keys walks the runs through a cursor that the caller keeps. The digest and the
 * comparisons tell whether a picture or a whole replay is the same.
 */
#include "replays/replay.h"

void reserve_try(replay_try &t, size_t runs)
{
    // Comes before the reserve, since room reserved earlier would go with the old runs.
    t = replay_try();
    t.runs.reserve(runs);
}

// Called in every frame of play: a few compares and additions, and a
// push_back only within the capacity reserved.
int record_frame(replay_try &t, int keys)
{
    if (t.overflow)
        return 0;
    keys &= REPLAY_KEYS;
    if (t.frames >= REPLAY_FRAMES_MAX) {
        t.overflow = 1;
        return 0;
    }
    // Frames holding 8, 8, 0 become the runs {8, 2} and {0, 1}.
    if (!t.runs.empty() && t.runs.back().keys == keys) {
        t.runs.back().frames++;
    } else if (t.runs.size() < t.runs.capacity()) {
        t.runs.push_back(key_run{static_cast<uint8_t>(keys), 1});
    } else {
        t.overflow = 1;
        return 0;
    }
    t.frames++;
    t.assisted |= assisted_keys(keys);
    return 1;
}

int next_keys(const replay_try &t, replay_cursor &c)
{
    // A loop, not a single test, so that a run of 0 frames is stepped over.
    while (c.run < t.runs.size() && c.used >= t.runs[c.run].frames) {
        c.run++;
        c.used = 0;
    }
    if (c.run >= t.runs.size())
        return -1;
    c.used++;
    return t.runs[c.run].keys;
}

int assisted_keys(int keys)
{
    return (keys & (REPLAY_SLOW | REPLAY_FREEZE)) != 0;
}

uint64_t picture_digest(const unsigned char *bytes, size_t n)
{
    uint64_t h = 14695981039346656037ULL;
    for (size_t i = 0; i < n; i++) {
        h ^= bytes[i];
        h *= 1099511628211ULL;
    }
    return h;
}

static bool same_try(const replay_try &a, const replay_try &b)
{
    if (a.level != b.level || a.level_digest != b.level_digest || a.end != b.end || a.frames != b.frames ||
        a.ms != b.ms || a.balls != b.balls || a.assisted != b.assisted || a.overflow != b.overflow ||
        a.runs.size() != b.runs.size())
        return false;
    for (size_t i = 0; i < a.runs.size(); i++)
        if (a.runs[i].keys != b.runs[i].keys || a.runs[i].frames != b.runs[i].frames)
            return false;
    return true;
}

bool replays_equal(const replay &a, const replay &b)
{
    if (a.version != b.version || a.kind != b.kind || a.difficulty != b.difficulty ||
        a.generator_kind != b.generator_kind || a.generator_count != b.generator_count ||
        a.tries.size() != b.tries.size())
        return false;
    // The count bounds the loop below, so one outside the array makes even two identical replays
    // unequal.
    if (a.generator_count < 0 || a.generator_count > GENERATOR_MAX_WORDS)
        return false;
    for (int i = 0; i < a.generator_count; i++)
        if (a.generator_words[i] != b.generator_words[i])
            return false;
    for (size_t i = 0; i < a.tries.size(); i++)
        if (!same_try(a.tries[i], b.tries[i]))
            return false;
    return true;
}
