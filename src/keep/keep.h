// What the game keeps between runs, and how: the settings, the records and
// the replays, each read once at start, changed in memory as the player plays,
// and written whole at the next safe moment (a menu, a start wait, a pause,
// a hit, a level's end, the exit), never in a frame of play. Every write goes
// through the platform's store (platform/sys_store.h): a new file flushed and
// renamed over the old, held against another game writing at once; a damaged
// store set aside; one of a later version left untouched.
//
// This room never draws and never reads input: play tells it what happened,
// and the screens ask it what is known.
#ifndef KEEP_H
#define KEEP_H

#include <cstddef>
#include <string>

// One line on stderr about a store: "catchline: <what> '<where>' (<rest>)",
// where quoted since it comes from the environment.
void say_about_store(const std::string &what, const std::string &where, const std::string &rest);

// Reads a copy brought from outside (a records file, a replay) at path: the
// bytes of the regular file, at most limit + 1 of them so that a longer one
// shows; false with reason when there are none to read.
bool read_copy(const std::string &path, size_t limit, std::string &text, std::string &reason);

#endif
