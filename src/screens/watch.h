// Replays played back: a try or a whole run, in a game of its own, frame by
// frame through play's own frame, its keys and its random draws from the
// replay (the game's copy of the generator it was made with, never the C
// library's rand). Watched on the window at a speed the player picks, or
// checked without showing, as fast as it goes.
#ifndef WATCH_H
#define WATCH_H

#include <allegro.h>

#include <string>

#include "replays/replay.h"

// What a replay came to, played back.
struct replay_result {
    int end = 0;          // END_ of its last try
    int level = 0;        // and that try's level
    int64_t ms = 0;       // the game time of every try
    int balls = 0;        // blue balls of its last try
    int64_t hits = 0;     // tries ended by a hit
    int assisted = 0;     // 1 when a try was assisted
};

// Why r cannot be played here: its stream is of no known generator, or a
// level picture it was played on has changed since; "" when it can.
std::string replay_unplayable(const replay &r);

// Plays r back into out (a 640x480 8-bit picture), showing nothing and
// waiting for nothing: 1 when every try plays to the end it states, the same
// frame and balls, with result set; or 0 with why in one line.
int check_replay(const replay &r, BITMAP *out, replay_result &result, std::string &why);

// The one line --check-replay prints of a replay that played as it states.
std::string replay_result_line(const replay &r, const replay_result &result);

// Shows r on the window in the game's own pictures, with a line at the
// bottom (REPLAY, the game time so far and in all, the speed), until Escape
// (a pad's B), Enter (a pad's A) or a tap. P (Start) pauses;
// + and - (Up and Down, the d-pad) change the speed from 1/4 to 8 times. One
// that cannot be played shows its reason in the line instead.
void watch_replay(const replay &r, FONT *f);

// The replay screen of --replay: r watched in the game's font.
void watch_replay_screen(const replay &r);

// A replay asked for from outside the game's screens (a web page's Records
// panel, platform/sys_request.h), watched over whatever screen waits now; the
// screen's picture is put back as it was, and nothing pressed or held to
// leave the replay is the screen's. Not while a replay is watched: the ask
// waits until it is over. Every screen's wait asks (idle_pause).
void watch_requested_replay();

#endif
