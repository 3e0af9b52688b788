// The random stream's state as a replay keeps it: the words of the game's copy
// of the generator it was played with. Pure: no Allegro, no files.
#ifndef REPLAYSTREAM_H
#define REPLAYSTREAM_H

#include "replays/replay.h"
#include "rules/generators.h"

// From a generator into r, and back: 0 when r holds no stream this game has
// a copy of.
void set_replay_stream(replay &r, const generator &from);
int replay_stream(const replay &r, generator &to);

#endif
