// The replays kept between runs: the last try's, until the next one, and the
// replay of every best time and whole run the records keep. Play hands each
// try and run over as it ends; they are written with the records, at the same
// safe moments and under the same hold, never in a frame of play, so that
// two games at once lose no replay the records still name.
#ifndef REPLAYSTORE_H
#define REPLAYSTORE_H

#include <string>

#include "records/records.h"
#include "replays/replay.h"

// The game version a replay made now states, and the newest one this game
// plays.
const char *replay_version();

// The name of the replay kept for a best time of level at difficulty d, and
// for a whole run: made from what the records keep of them, so the records
// name their replays without holding the names.
std::string best_replay_name(int d, int level, const clear_time &c);
std::string run_replay_name(int d, const run_time &run);
extern const char LAST_TRY_NAME[];

// The try that ended now, dated date: the last try from now on, and the
// replay of a best time if the records keep its clear once written. A try
// whose tape overflowed has no replay.
void note_try_replay(replay r, int64_t date);

// The try that ended now has no replay (its stream went astray): there is no
// last try to watch until the next one, and the kept one goes at the next keep.
void forget_last_try();

// The whole run that ended now (its ms, hits and date as the records keep it).
void note_run_replay(replay r, const run_time &run);

// Under the records' hold, after they were written as after (read as
// before): writes the last try and the noted replays that after still
// keeps, and removes the replays of the best times and runs before kept and
// after no longer does. A replay that cannot be written costs one line, once.
void keep_replays(const records &before, const records &after);

// The last try's replay, as this game knows it (this run's, or the one kept):
// 1, or 0 with why.
int last_try_replay(replay &r, std::string &why);

// Reads the kept replay of name: 1, or 0 with why in one line.
int read_kept_replay(const std::string &name, replay &r, std::string &why);

// Reads a replay file from anywhere (--replay, --check-replay): 1, or 0 with why.
int read_replay_file(const std::string &path, replay &r, std::string &why);

#endif
