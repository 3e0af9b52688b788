// The quit signals on Windows: a GUI program has no terminal and inherits no
// ignored signals; SIGINT and SIGTERM are all the C library raises there, and
// Allegro installs no handlers.
#include "platform/sys_signals.h"

#include <allegro.h>
#include <signal.h>

static void (*quit_handler)(int) = SIG_DFL;

void sys_take_back_quit_signals()
{
    signal(SIGINT, quit_handler);
    signal(SIGTERM, quit_handler);
}

void sys_catch_quit_signals(void (*on_quit)(int))
{
    quit_handler = on_quit;
    sys_take_back_quit_signals();
}

int sys_start_allegro()
{
    return allegro_init();
}

void sys_stop_allegro()
{
    allegro_exit();
}
