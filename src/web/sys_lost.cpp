// The window taken away in a web page: the page is the window, and closing it
// ends the game with it.
#include "platform/sys_lost.h"

void sys_watch_window_lost(void (*)()) {}

void sys_unwatch_window_lost() {}

int sys_window_system_gone()
{
    return 0;
}
