#include "program/idlewait.h"

#include "platform/sys_wait.h"

// The longest a waiting loop sleeps when nothing happens. Input, the close
// button, a focus change and a signal all end the sleep at once, so the loops
// still see every press and release (a 20 ms click included) as it comes.
static const long IDLE_PAUSE_MS = 50;

void sleep_until_input()
{
    sys_sleep_until_woken(IDLE_PAUSE_MS);
}

void wake_idle()
{
    sys_wake();
}
