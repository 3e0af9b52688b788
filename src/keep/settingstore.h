// The settings kept between runs: read once at start, every change the player
// makes in the game noted as it happens and written at the next safe moment.
#ifndef SETTINGSTORE_H
#define SETTINGSTORE_H

#include "keep/settings.h"

// Reads the stored settings and returns what this run does: the stored
// choices, where the command line (asked) said nothing; what the command line
// says is never stored. A store that is damaged, unreadable or nowhere costs
// one line on stderr, and the game goes on as if nothing were stored.
settings start_settings(const settings &asked);

// The display's hook after a full-screen switch the player asked for.
void note_fullscreen(int fullscreen);

// The sound's hook after M: muted is 1 when the sound is now off.
void note_mute(int muted);

// Writes the stored choices with the noted changes, if there are any: never in
// a frame of play, so called at every wait for the player (a menu, the start
// wait after a hit or a level's end, a pause) and at exit. A store that cannot
// be written costs one line, once; the game plays on, and the next change
// tries again.
void keep_settings();

#endif
