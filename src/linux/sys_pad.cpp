// Pads on Linux: Allegro reads /dev/input/jsN (or /dev/jsN), N from 0, and
// keeps reading a pad that was pulled out as if it rested. The kernel removes
// the device's node when the pad goes, so the nodes tell.
#include "platform/sys_pad.h"

#include <unistd.h>

#include <cstdio>

static int found = 0;

static int node_there(const char *pattern, int n)
{
    char path[32];
    std::snprintf(path, sizeof path, pattern, n);
    return access(path, F_OK) == 0;
}

void sys_pads_found(int count)
{
    found = count;
}

int sys_pads_still_there()
{
    for (int n = 0; n < found; n++)
        if (!node_there("/dev/input/js%d", n) && !node_there("/dev/js%d", n))
            return 0;
    return 1;
}
