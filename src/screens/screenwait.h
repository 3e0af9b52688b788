// A screen's wait for the player, as idle_pause is, but never taking a replay
// asked for from outside: for the replay's own screen, which must not start
// another inside itself.
#ifndef SCREENWAIT_H
#define SCREENWAIT_H

// M taken, the picture shown, the kept choices and records written, then the
// sleep until input (see idle_pause).
void screen_wait();

#endif
