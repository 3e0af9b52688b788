// Where the game's settings are kept on this machine, read and replaced whole.
// Defined per platform: a file in the player's configuration folder on Linux
// and Windows, the page's localStorage in a browser.
#ifndef SYS_SETTINGS_H
#define SYS_SETTINGS_H

#include <cstddef>
#include <string>

// What reading the store found.
enum { STORE_READ, STORE_EMPTY, STORE_NONE, STORE_FAILED };

// Names the store for a message in where (a file's path) and returns 1; or
// returns 0, where then saying why there is none (no HOME, say).
int sys_settings_place(std::string &where);

// Reads the stored text, at most max_bytes + 1 bytes of it so a longer one
// shows. Returns STORE_READ; STORE_EMPTY when nothing is stored yet;
// STORE_NONE when there is nowhere to keep settings; STORE_FAILED with reason
// when the store is there but cannot be read.
int sys_read_settings(std::string &text, size_t max_bytes, std::string &reason);

// Replaces the stored text with text, whole: a crash or a failure on the way
// leaves the old text whole, and of two games writing at once the last one's
// text is kept whole. Returns 0, or -1 with reason.
int sys_write_settings(const std::string &text, std::string &reason);

#endif
