#include "program/idlewait.h"

#include <atomic>

#include "platform/sys_wait.h"
#include "program/input.h"

// The longest a waiting loop sleeps when nothing happens. Input, the close
// button, a focus change and a signal all end the sleep at once, so the loops
// still see every press and release (a 20 ms click included) as it comes.
static const long IDLE_PAUSE_MS = 50;

// A pad wakes nobody: while one is plugged in, the sleep is cut into slices
// and the pad read after each, about as often as a display refreshes.
static const long PAD_SLICE_MS = 16;
static const int PAD_SLICES = 3;

// Counts every wake_idle, so a sliced sleep knows that input came.
static std::atomic<unsigned> wakes{0};

void sleep_until_input()
{
    if (!pad_present()) {
        sys_sleep_until_woken(IDLE_PAUSE_MS);
        look_for_pads_now_and_then();
        return;
    }
    // The waiting loop itself runs no more often than without a pad: only
    // the pad is read between its passes, unless it or anything else changed.
    unsigned before = wakes;
    for (int slice = 0; slice < PAD_SLICES; slice++) {
        sys_sleep_until_woken(PAD_SLICE_MS);
        if (wakes != before || pad_changed())
            return;
    }
}

void wake_idle()
{
    wakes++;
    sys_wake();
}
