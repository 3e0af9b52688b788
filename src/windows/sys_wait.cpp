// Sleeping until woken on Windows: an auto-reset event, set from Allegro's
// input thread, so a burst of input wakes the loop once.
#include "platform/sys_wait.h"

#include <allegro.h>
#include <winalleg.h>

static const HANDLE input_came = CreateEventW(NULL, FALSE, FALSE, NULL);

void sys_wake()
{
    if (input_came)
        SetEvent(input_came);
}

void sys_sleep_until_woken(long ms)
{
    if (input_came)
        WaitForSingleObject(input_came, static_cast<DWORD>(ms));
    else
        Sleep(static_cast<DWORD>(ms));
}
