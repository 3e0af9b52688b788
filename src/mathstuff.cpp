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

long double squroot(long double number)
{
    long double a = number;
    long double b = a / 2;
    // Always all 25 steps: no early exit and no special case, so 0 stays NaN.
    for (int i = 0; i < 25; i++)
        b = (a / b + b) / 2;
    return b;
}

long double dist(long double x1, long double y1, long double x2, long double y2)
{
    long double d = squroot(squared(x1 - x2) + squared(y1 - y2));
    return d;
}
