#include "program/idlewait.h"

#include "platform/sys_wait.h"
#include "program/input.h"

// The longest a waiting loop sleeps when nothing happens. Input, the close
// button, a focus change and a signal all end the sleep at once, so the loops
// still see every press and release (a 20 ms click included) as it comes.
static const long IDLE_PAUSE_MS = 50;

// A pad wakes nobody: while one is plugged in, the loops look at it about as
// often as a display refreshes.
static const long PAD_PAUSE_MS = 16;

void sleep_until_input()
{
    sys_sleep_until_woken(pad_present() ? PAD_PAUSE_MS : IDLE_PAUSE_MS);
    look_for_pads_now_and_then();
}

void wake_idle()
{
    sys_wake();
}
