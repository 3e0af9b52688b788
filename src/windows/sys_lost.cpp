// The window taken away on Windows: WM_DESTROY that the game did not ask for
// (another program sending it, a session ending). Allegro then ends its window
// thread; the game only notes it and ends from its own thread.
#include "platform/sys_lost.h"

#include <atomic>

#include "windows/window_lost.h"

static void (*lost_handler)() = nullptr;
static std::atomic<int> watching{0};
static std::atomic<int> thread_ended{0};

// Allegro answers WM_DESTROY by ending its window thread; its shut-down then
// waits for that thread's window for ever (seen under Wine).
void window_destroyed()
{
    if (!watching.load())
        return;
    thread_ended.store(1);
    if (lost_handler)
        lost_handler();
}

void sys_watch_window_lost(void (*on_lost)())
{
    lost_handler = on_lost;
    watching.store(1);
}

// Allegro's shut-down destroys the window itself.
void sys_unwatch_window_lost()
{
    watching.store(0);
}

int sys_window_system_gone()
{
    return thread_ended.load();
}
