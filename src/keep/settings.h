// The choices the game keeps between runs, and the short text they are kept
// in: a format version, then key=value lines. Only text: no Allegro, no files.
#ifndef SETTINGS_H
#define SETTINGS_H

#include <cstddef>
#include <string>

// What is kept: full screen or a window, and whether the sound is muted.
enum setting_id { SET_FULLSCREEN, SET_MUTE, SETTING_COUNT };

// A choice's value; unset where nothing was stored or said.
enum { SETTING_UNSET = -1, SETTING_OFF = 0, SETTING_ON = 1 };

// The lists of choices below name each one: a new choice goes in each.
static_assert(SETTING_COUNT == 2, "each list of choices has an entry per choice");

struct settings {
    int value[SETTING_COUNT] = {SETTING_UNSET, SETTING_UNSET};
};

// The format this game writes and the only one it reads.
const int SETTINGS_VERSION = 1;
// Stored text longer than this, or a line longer than SETTINGS_MAX_LINE, is damage.
const size_t SETTINGS_MAX_BYTES = 1024;
const size_t SETTINGS_MAX_LINE = 64;

// Reads stored text into s. Returns true; or false, s all unset, with reason
// saying what is wrong in words of its own (nothing of the text is repeated).
bool parse_settings(const std::string &text, settings &s, std::string &reason);

// The text that stores s: the version line, then a line for each value set.
std::string format_settings(const settings &s);

// s with every value that over sets in place of its own.
settings overlay(settings s, const settings &over);

#endif
