// One game's state, which every stage of play takes.
#ifndef GAME_H
#define GAME_H

#include <allegro.h>

#include <cstdint>
#include <vector>

#include "replays/replay.h"
#include "rules/ball.h"
#include "rules/draws.h"
#include "rules/linestep.h"

// The hidden extras, away from the arrows, Escape and Enter: slow motion while
// S and L are held, the balls frozen while F, R and Z are held.
inline int slow_keys_held() { return key[KEY_S] && key[KEY_L]; }
inline int freeze_keys_held() { return key[KEY_F] && key[KEY_R] && key[KEY_Z]; }

struct game {
    int n;          // balls in the field: 10, 15 or 20
    int delay;      // milliseconds a frame waits
    BITMAP *out;    // the picture the game is drawn into, and read back by steering
    BITMAP *back;   // frames are composed here
    BITMAP *pic;    // the level picture, trail drawn into it; one held at a time
    FONT *font;
    int green, blue, black;
    std::vector<ball> field;  // index 0 green, 1 to n-1 blue
    int hx, hy;     // line head
    int dir;        // DIR_UP to DIR_RIGHT
    int trail;      // this frame's trail colour
    draws stream;   // every random number of the game: the field's set-up, the trail's colour
    // What the last composed frame drew: back and out hold it while composed is
    // 1, and drawn holds its balls, so the next frame redraws only around them.
    int composed;
    std::vector<ball> drawn;
    // The directions held as the game paused, while they stay held: the
    // player is still steering with them, so they do not end the pause.
    int held_at_pause;
    // For the records: play only counts frames, hits and what it collected;
    // each try is folded in once it ends, never in a frame.
    int difficulty;
    int try_on;             // a try of the level is being played
    int64_t try_frames;     // frames of play in it: its game time is this times delay
    int try_assisted;       // slow motion or the frozen balls were used in it
    int whole_run;          // the game began at level 1 and is not left: a whole run
    int64_t run_ms;         // the game time of every try so far, failed ones too
    int64_t run_hits;
    int run_assisted;       // a try of the run was assisted: the run is no record
    // The last clear, for the next start wait (clear_ms 0: none to show), and
    // the level's best time before it (0: none).
    int64_t clear_ms;
    int64_t clear_before_ms;
    int clear_assisted;
    // Where the random stream stood as the level's field was set: a try is
    // replayed from there.
    generator level_start;
    uint64_t level_digest;   // of the level picture's file, for the try's replay
    int digest_level;        // the level it is of
    // Where a frame's keys come from: the player's, noted in frame_keys as
    // each is read and recorded into tape at the frame's end; or, while a
    // replay plays (replaying 1), the replay's, set in frame_keys before the
    // frame, its waits owed in owed_ms instead of slept.
    int replaying = 0;
    int frame_keys = 0;
    int64_t owed_ms = 0;
    replay_try tape;         // this try as played so far, its room reserved ahead
    replay run_tape;         // a whole run's tries so far, the first's stream
};

#endif
