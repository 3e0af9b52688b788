// What a frame of play reads of the player, and how it waits. In play the keys
// come from the player and each is noted in the frame's keys as it is read, for
// the try's replay; the waits are slept. While a replay plays, the keys come
// from it and the waits are owed to whoever plays it (the watching screen
// sleeps them at its speed, a check not at all): the frame itself runs the
// same code either way, so it draws the same pictures.
#ifndef FRAMEINPUT_H
#define FRAMEINPUT_H

#include "screens/game.h"

// The directions held (ACT_UP to ACT_RIGHT), read at the moment steering asks.
int frame_directions(game &g);

// 1 while the slow-motion keys are held (S and L).
int frame_slow(game &g);

// 1 while the freeze keys are held (F, R and Z).
int frame_freeze(game &g);

// A frame's wait of ms: slept in play, owed while a replay plays.
void frame_rest(game &g, int ms);

// The frame to the window: in play as often as the display refreshes (whole 0)
// or at once (whole 1, before the hit's second); while a replay plays, the
// watching screen shows it.
void frame_show(game &g, int whole);

#endif
