// The line's step: which way it goes, where its head moves, what stops it, and
// which balls it collects. Free of Allegro; play reads the keys and the picture.
#ifndef LINESTEP_H
#define LINESTEP_H

#include "rules/ball.h"

enum { DIR_UP = 1, DIR_DOWN = 2, DIR_LEFT = 3, DIR_RIGHT = 4 };

// The way the line goes next, from its way now and the four arrows held. Each
// arrow is its own test and a later one wins, so right beats left beats down
// beats up; with none held the line keeps its way.
int steered_direction(int dir, int up, int down, int left, int right);

// The one-pixel move of a head going dir: dx, dy each -1, 0 or 1.
void direction_step(int dir, int &dx, int &dy);

// 1 while the head at (x, y) is inside the field's limits: row and column 0 are
// not, the last row and column are.
int within_limits(int x, int y);

// Switches off every blue ball (1 to n-1) whose disc reaches the head at
// (x, y), and returns how many of them were still active. The head on a
// ball's exact centre gives a NaN distance, and the ordered test leaves that
// ball be.
int collect_reached(ball *field, int n, int x, int y);

// 1 while a blue ball (1 to n-1) is still active.
int blue_left(const ball *field, int n);

#endif
