#include "program/quit.h"

#include <allegro.h>

#include <cerrno>

#include "platform/sys_lost.h"
#include "platform/sys_signals.h"
#include "program/idlewait.h"

std::atomic<int> quit_requested{0};
// A lock would deadlock when a signal lands on the thread that holds it.
static_assert(std::atomic<int>::is_always_lock_free, "the quit flag is raised from signal handlers");

void request_quit(int how)
{
    int none = 0;
    quit_requested.compare_exchange_strong(none, how);
    wake_idle();
}

// Runs on Allegro's background thread with its locks held: only raise the flag.
static void on_close_button()
{
    request_quit(QUIT_BY_CLOSE);
}

// Usually on the game's own thread, possibly in the middle of a copy to the
// window; on a thread Allegro has just started, before that thread blocks every
// signal. Only raise the flag, and leave errno as the interrupted code had it.
static void on_quit_signal(int sig)
{
    int saved = errno;
    request_quit(sig);
    errno = saved;
}

// On whichever thread noticed, possibly inside Xlib: only raise the flag.
static void on_window_lost()
{
    request_quit(QUIT_WINDOW_LOST);
}

int quit_status()
{
    int how = quit_requested;
    if (how == QUIT_WINDOW_LOST)
        return 1;
    return how > 0 ? 128 + how : 0;
}

const char *quit_line(int how)
{
    return how == QUIT_WINDOW_LOST ? "catchline: the window was lost" : "";
}

void inherit_quit_signals()
{
    sys_catch_quit_signals(on_quit_signal);
}

void catch_close_button()
{
    set_close_button_callback(on_close_button);
    sys_watch_window_lost(on_window_lost);
}

void stop_watching_window()
{
    sys_unwatch_window_lost();
}
