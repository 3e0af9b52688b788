// How the balls move: they meet only the screen's limits and each other.
#ifndef MOTION_H
#define MOTION_H

#include "rules/ball.h"

// Puts every ball, collected or not, back inside the screen, reversing its speed
// on each axis where it lay beyond a limit.
void wall_pass(ball *field, int n);

// Every ordered pair of active balls that touch (itself included, which never
// touches): reverse the axes on which their speeds differ, then step both.
void pair_pass(ball *field, int n);

// One step of every ball; collected balls stay where they are.
void update_pass(ball *field, int n);

#endif
