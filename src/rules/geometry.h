// Geometry of the game: the hotspot test and the distance between two points.
// Deliberately free of Allegro so the rules can be tested and benchmarked alone.
#ifndef GEOMETRY_H
#define GEOMETRY_H

// 1 when (x, y) lies strictly inside l < x < r, t < y < b; a point on an edge is outside.
int inside(int x, int y, int l, int r, int t, int b);

// number * number in extended precision.
long double squared(long double number);

// Square root by 25 Newton steps from number / 2. squroot(0) is NaN (0 / 0 in the
// first step), and play relies on that: a point is never within reach of itself.
long double squroot(long double number);

// Distance from (x1, y1) to (x2, y2); NaN when the points coincide.
long double dist(long double x1, long double y1, long double x2, long double y2);

#endif
