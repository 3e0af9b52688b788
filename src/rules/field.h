// The ball field of one attempt at a level.
#ifndef FIELD_H
#define FIELD_H

#include "rules/ball.h"
#include "rules/draws.h"

// Draws n balls at random from the stream (y, x, radius per ball), re-places any
// ball that overlaps another at radius 15 (y, x) until none does, then makes ball
// 0 green. Every ball is active with both speeds 5. Does not seed.
void setup_field(ball *field, int n, int blue, int green, draws &stream);

#endif
