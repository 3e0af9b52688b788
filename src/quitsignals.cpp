#include "quitsignals.h"

#include <allegro.h>
#include <signal.h>

#include "idlepause.h"

volatile sig_atomic_t quit_requested = 0;

// Runs on Allegro's background thread with its locks held: only raise the flag.
static void on_close_button()
{
    if (!quit_requested)
        quit_requested = QUIT_BY_CLOSE;
    wake_idle();
}
END_OF_FUNCTION(on_close_button)

// Allegro's input thread blocks every signal, so this runs on the game's own
// thread, possibly in the middle of a copy to the window: only raise the flag.
static void on_quit_signal(int sig)
{
    if (!quit_requested)
        quit_requested = sig;
    wake_idle();
}

int quit_status()
{
    return quit_requested > 0 ? 128 + quit_requested : 0;
}

void catch_close_button()
{
    LOCK_VARIABLE(quit_requested);
    LOCK_FUNCTION(on_close_button);
    set_close_button_callback(on_close_button);
}

#ifdef _WIN32
// A GUI program has no terminal; these are all the C library raises there.
static const int quit_signals[] = {SIGINT, SIGTERM};

void catch_quit_signals()
{
    for (int sig : quit_signals)
        signal(sig, on_quit_signal);
}

void shut_down_allegro()
{
    allegro_exit();
}
#else
static const int quit_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void catch_quit_signals()
{
    struct sigaction sa = {};
    sa.sa_handler = on_quit_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : quit_signals)
        sigaction(sig, &sa, NULL);
    // Writing to an X server that has gone away must fail rather than kill the
    // game: Xlib then reports the lost connection and ends it with status 1.
    signal(SIGPIPE, SIG_IGN);
}

void shut_down_allegro()
{
    // allegro_exit puts back the handlers it found, the default ones that kill.
    sigset_t held, old;
    sigemptyset(&held);
    for (int sig : quit_signals)
        sigaddset(&held, sig);
    sigprocmask(SIG_BLOCK, &held, &old);
    allegro_exit();
    catch_quit_signals();
    sigprocmask(SIG_SETMASK, &old, NULL);
}
#endif
