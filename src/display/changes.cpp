#include "display/changes.h"

void changed_span(const unsigned char *want, const unsigned char *has, int x0, int x1, int &l, int &r)
{
    l = x0;
    while (l < x1 && want[l] == has[l])
        l++;
    r = x1;
    if (l == x1)
        return;
    while (want[r - 1] == has[r - 1])
        r--;
}
