// Pads in a page: the browser's Gamepad API says which are connected, and
// Allegro's web joystick driver (web/allegro/src/wjoy.c) reads them.
#include "platform/sys_pad.h"

#include <emscripten.h>

// The pads the browser says are connected now.
EM_JS(int, pads_connected, (void), {
    if (!navigator.getGamepads)
        return 0;
    var n = 0;
    var pads = navigator.getGamepads();
    for (var i = 0; i < pads.length; i++)
        if (pads[i] && pads[i].connected)
            n++;
    return n;
});

static int found = 0;

void sys_pads_found(int count)
{
    found = count;
}

int sys_pads_still_there()
{
    return pads_connected() >= found;
}
