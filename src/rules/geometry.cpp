#include "rules/geometry.h"

// The Newton steps of a distance run in extended precision, except where that
// precision is emulated in software: WebAssembly's long double is a 128-bit
// float done in code, and 25 steps a distance would cost a HARD frame (2 ms)
// about 1.5 ms there. A distance is only ever compared with a whole number (a
// radius, a sum of radii) or tested for NaN, and for every squared distance the
// screen allows double gives the same answer (a unit test checks each one):
// play is unchanged. The interface stays long double either way. The web build
// asks for double by defining CATCHLINE_GEOMETRY_IN_DOUBLE.
#ifdef CATCHLINE_GEOMETRY_IN_DOUBLE
typedef double root_real;
#else
typedef long double root_real;
#endif

int inside(int x, int y, int l, int r, int t, int b)
{
    if (x > l && x < r && y > t && y < b)
        return 1;
    return 0;
}

long double squared(long double number)
{
    return number * number;
}

long double squroot(long double number)
{
    root_real a = number;
    root_real b = a / 2;
    // Always all 25 steps: no early exit and no special case, so 0 stays NaN.
    for (int i = 0; i < 25; i++)
        b = (a / b + b) / 2;
    return b;
}

long double dist(long double x1, long double y1, long double x2, long double y2)
{
    root_real dx = x1 - x2;
    root_real dy = y1 - y2;
    long double d = squroot(dx * dx + dy * dy);
    return d;
}
