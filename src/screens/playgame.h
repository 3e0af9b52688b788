// The game's waits between its frames: the pause, and a level's end with the
// winner screen, each waiting for the player at the screens' idle pause.
#ifndef PLAYGAME_H
#define PLAYGAME_H

#include "screens/game.h"

// While paused: the window says so until pause_over; no frame, no random
// draw, no rest meanwhile. A pad plugged in meanwhile is found. A note down as
// it pauses, one up as a direction resumes.
void pause_game(game &g);

// After a cleared level: the level's phrase and the next level (returns 0), or
// after the last one the winner's phrase and screen until Enter, glolevel back
// to 1, and the game is over (returns 1).
// When the game was asked to end it is over at once, with nothing drawn.
int end_level(game &g);

#endif
