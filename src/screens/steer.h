// Play's steering step: the arrows read, the line moved one pixel, and what
// lies ahead of it in the game's picture.
#ifndef STEER_H
#define STEER_H

#include "screens/game.h"

// How the steering step ends a frame.
enum { STEER_ON, STEER_HIT, STEER_CLEARED };

// The steering step: trail colour, slow motion, direction, one-pixel move, the
// pixel ahead, and collection. Returns STEER_ON, STEER_HIT (after the 1 s pause,
// with the hit on the window) or STEER_CLEARED. A catch and a hit are heard
// (the hit before its pause).
int steer(game &g);

#endif
