// Pads in a page: the browser's Gamepad API says which are connected, and
// Allegro's web joystick driver (web/allegro/src/wjoy.c) reads them.
#include "platform/sys_pad.h"

// The pads the browser says are connected now: the web joystick driver's own count.
extern "C" int web_pads_connected(void);

static int found = 0;

void sys_pads_found(int count)
{
    found = count;
}

int sys_pads_still_there()
{
    return web_pads_connected() >= found;
}
