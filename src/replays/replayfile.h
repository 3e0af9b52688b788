// A replay's file: little-endian binary, the same on every platform, laid out
// in docs/replays.md. The writer and the strict reader; a file may come from
// anywhere, so the reader gives every refusal its own reason in one line and
// never repeats what the file holds but a version it has checked. Pure: no
// Allegro, no files.
#ifndef REPLAYFILE_H
#define REPLAYFILE_H

#include <cstddef>
#include <string>

#include "replays/replay.h"

// The layout this game writes and the only one it reads; a later one is
// refused as made by a newer catchline, not as damage.
const int REPLAY_FORMAT = 1;
// A file larger than this is refused unread.
const size_t REPLAY_MAX_BYTES = 4 * 1024 * 1024;
// A game version: 1 to 32 of 0-9 A-Z a-z . + ~ -
const size_t REPLAY_VERSION_MAX = 32;

// Why r is not a replay a file can hold (a range, a sum, the order of a run's
// tries, an overflowed try), or "" when it is one. The version is not compared
// with this game's.
std::string replay_problem(const replay &r);

// The file's bytes; "" when replay_problem finds r is not a replay.
std::string write_replay(const replay &r);

// Reads a file's bytes into out: 1; or 0, out empty, with why in one line.
// A replay of a later game version than our_version (dotted numbers compared
// one by one; a suffix such as ~rc1 or +git is not) is refused.
int read_replay(const std::string &bytes, const char *our_version, replay &out, std::string &why);

#endif
