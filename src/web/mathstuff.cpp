// The game's geometry for the web build, at double precision inside.
// WebAssembly has no extended precision: its long double is a 128-bit float
// done in software, and the 25 Newton steps of each distance would cost a
// HARD frame (2 ms) about 1.5 ms there. Every result is only ever compared
// with a whole number (a radius, a sum of radii) or tested for NaN, and for
// every squared distance the screen allows both precisions give the same
// answer (tests/unit/webmath_test.cpp checks each one): play is unchanged.
// The interface stays long double, as src/mathstuff.h declares it.
#include "mathstuff.h"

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

// 25 Newton steps from number / 2, as the desktop takes them; 0 stays NaN.
static double squroot_double(double a)
{
    double b = a / 2;
    for (int i = 0; i < 25; i++)
        b = (a / b + b) / 2;
    return b;
}

long double squroot(long double number)
{
    return squroot_double(static_cast<double>(number));
}

long double dist(long double x1, long double y1, long double x2, long double y2)
{
    double dx = static_cast<double>(x1 - x2);
    double dy = static_cast<double>(y1 - y2);
    return squroot_double(dx * dx + dy * dy);
}
