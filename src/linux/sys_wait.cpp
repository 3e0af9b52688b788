// Sleeping until woken on Linux: a semaphore, posted from Allegro's input
// thread and from signal handlers (sem_post is safe in both).
#include "platform/sys_wait.h"

#include <semaphore.h>
#include <time.h>

static sem_t input_came;
static const int input_ready = sem_init(&input_came, 0, 0) == 0;

void sys_wake()
{
    if (input_ready)
        sem_post(&input_came);
}

void sys_sleep_until_woken(long ms)
{
    // On the monotonic clock: a change of the wall clock (a time sync, the
    // player setting it) neither stretches nor cuts the pause.
    struct timespec until;
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_nsec += ms * 1000000L;
    until.tv_sec += until.tv_nsec / 1000000000L;
    until.tv_nsec %= 1000000000L;
    if (!input_ready || sem_clockwait(&input_came, CLOCK_MONOTONIC, &until) != 0)
        return;
    // A burst of input (a pointer sweep) wakes the loop once, not once an event.
    while (sem_trywait(&input_came) == 0) {
    }
}
