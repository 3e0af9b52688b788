// Where the game keeps what lasts between runs on this machine, read and
// replaced whole: its settings, its records and their replays, each a store
// of its own.
// Defined per platform: a file in the player's configuration folder (the
// settings) or data folder (the records) on Linux and Windows, the page's
// localStorage in a browser.
#ifndef SYS_STORE_H
#define SYS_STORE_H

#include <cstddef>
#include <string>

// Which store: the settings are configuration, the records are data.
enum store_kind { KEEP_SETTINGS, KEEP_RECORDS };

// What reading the store found.
enum { STORE_READ, STORE_EMPTY, STORE_NONE, STORE_FAILED };

// Names the store for a message in where (a file's path) and returns 1; or
// returns 0, where then saying why there is none (no HOME, say).
int sys_store_place(int kind, std::string &where);

// Reads the stored text, at most max_bytes + 1 bytes of it so a longer one
// shows. Returns STORE_READ; STORE_EMPTY when nothing is stored yet;
// STORE_NONE when there is nowhere to keep it; STORE_FAILED with reason
// when the store is there but cannot be read.
int sys_read_store(int kind, std::string &text, size_t max_bytes, std::string &reason);

// Replaces the stored text with text, whole: a crash or a failure on the way
// leaves the old text whole, and of two games writing at once the last one's
// text is kept whole. Returns 0, or -1 with reason.
int sys_write_store(int kind, const std::string &text, std::string &reason);

// Moves the stored text aside, under a new name beside it that nothing the
// game writes later takes over (aside then names it), so that the store is
// empty. Returns 0, or -1 with reason, the text left where it was.
int sys_set_aside(int kind, std::string &aside, std::string &reason);

// Holds the store for one read followed by a write, so that another game
// doing the same waits for this one's write to land; sys_release_store lets
// it go. A store that cannot be held is read and written all the same.
void sys_hold_store(int kind);
void sys_release_store(int kind);

// The replays: files of a folder of their own beside the records (on Linux
// and Windows) or items of the page's storage, each read and replaced whole as
// the records are, while the records' store is held. name is the game's own
// (a-z, 0-9, '-' and '.'). Reading returns what sys_read_store does.
int sys_replay_place(const std::string &name, std::string &where);
int sys_read_replay(const std::string &name, std::string &bytes, size_t max_bytes, std::string &reason);
int sys_write_replay(const std::string &name, const std::string &bytes, std::string &reason);

// Removes the replay of name, if there is one.
void sys_remove_replay(const std::string &name);

#endif
