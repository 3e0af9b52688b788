/*
 * Checks for a requested replay before each wait of a polling loop.
 */
#include "screens/idlepause.h"

#include "screens/screenwait.h"
#include "screens/watch.h"

void idle_pause()
{
    watch_requested_replay();
    screen_wait();
}
