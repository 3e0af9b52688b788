// Pads in a page: the browser's Gamepad API says which are connected, and
// Allegro's web joystick driver (web/allegro/src/wjoy.c) reads them, every
// pad numbered as the common Xbox-style pad with its d-pad as the last of
// three sticks. A pad the browser does not map in its standard layout comes
// with its first button, its first two axes and the standard d-pad buttons
// only: its other buttons may be anything, triggers included.
#include "platform/sys_pad.h"

#include <allegro.h>

// The pads the browser says are connected now: the web joystick driver's own count.
extern "C" int web_pads_connected(void);

static const int WEB_STICKS = 3;
static const int WEB_STICK_AXES = 2;

static int found = 0;

int sys_pad_driver()
{
    return JOY_TYPE_AUTODETECT;
}

void sys_pads_found(int count)
{
    found = count;
}

const pad_layout &sys_pad_layout(int n)
{
    static const pad_layout web = xbox_layout(WEB_STICKS, WEB_STICK_AXES, WEB_STICK_AXES);
    static const pad_layout none = no_pad_layout();
    return n >= 0 && n < found ? web : none;
}

int sys_pads_still_there()
{
    return web_pads_connected() >= found;
}
