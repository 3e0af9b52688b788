// A try as it was played, to be played again: the level, the difficulty,
// where the C library's random stream stood when the try began, and what was
// held in each frame, kept as runs of frames that held the same keys. Every
// draw of a try follows from these, so a try is a few bytes a second. A
// replay is one try, or a whole run from level 1 to the winner screen.
// Recording reserves its room ahead and never allocates in a frame. Pure: no
// Allegro, no files, no clock, no random numbers.
#ifndef REPLAY_H
#define REPLAY_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/difficulty.h"
#include "rules/generators.h"
#include "rules/levelcodes.h"

// What was held in a frame, one bit a key.
enum { REPLAY_UP = 1, REPLAY_DOWN = 2, REPLAY_LEFT = 4, REPLAY_RIGHT = 8, REPLAY_SLOW = 16, REPLAY_FREEZE = 32 };
const int REPLAY_KEYS = 63;

// How a try ended (left: Escape, or the window closed mid-try).
enum { END_HIT = 1, END_CLEARED = 2, END_LEFT = 3 };

// A replay holds one try, or every try of a whole run.
enum { REPLAY_TRY = 1, REPLAY_RUN = 2 };

const int REPLAY_RUN_TRIES_MAX = 4096;
// The most frames a try may last: its game time fits 32 bits at any difficulty
// (over 49 days at EASY, 4 at HARD). A longer try overflows.
const int64_t REPLAY_FRAMES_MAX = UINT32_MAX / 20;

// Frames in a row that held the same keys.
struct key_run {
    uint8_t keys;
    uint32_t frames;
};

struct replay_try {
    int level = 0;              // 1 to 15
    uint64_t level_digest = 0;  // picture_digest of the level picture's file
    int end = 0;                // END_*
    int64_t frames = 0;         // frames of play
    int64_t ms = 0;             // frames times the difficulty's frame wait
    int balls = 0;              // blue balls collected
    int assisted = 0;           // 1 when slow motion or frozen balls were held in any frame
    int overflow = 0;           // 1 when the reserved runs ran out: the try cannot be kept
    std::vector<key_run> runs;  // never two in a row with the same keys
};

struct replay {
    std::string version;  // the game version that played it
    int kind = 0;         // REPLAY_TRY or REPLAY_RUN
    int difficulty = 0;   // 0 to 2
    // The random stream at the first try's start: the kind of the C library's
    // generator it follows (GEN_GLIBC to GEN_MUSL) and its state's words.
    int generator_kind = 0;
    int generator_count = 0;
    uint32_t generator_words[GENERATOR_MAX_WORDS] = {};
    std::vector<replay_try> tries;
};

// Where playback stands in a try: the run, and how many of its frames are done.
struct replay_cursor {
    size_t run = 0;
    uint32_t used = 0;
};

// Clears t and reserves room for runs runs, so that recording never allocates.
void reserve_try(replay_try &t, size_t runs);

// One frame of play held keys: extends the last run or starts one, frames++
// and assisted kept; returns 1. Never allocates: when the reserved runs are
// full, or the try reaches REPLAY_FRAMES_MAX, it sets overflow and returns 0,
// and from then on records nothing.
int record_frame(replay_try &t, int keys);

// The keys of the next frame of t, or -1 after its last frame.
int next_keys(const replay_try &t, replay_cursor &c);

// Whether keys hold slow motion or frozen balls (1 or 0).
int assisted_keys(int keys);

// FNV-1a (64 bits) of a level picture's file bytes: a replay knows its picture by it.
uint64_t picture_digest(const unsigned char *bytes, size_t n);

// Whether two replays hold the same data, field by field (the words past the
// generator's count are not part of it).
bool replays_equal(const replay &a, const replay &b);

#endif
