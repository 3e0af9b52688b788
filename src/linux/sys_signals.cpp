// The quit signals on Linux: SIGINT, SIGTERM, SIGHUP and SIGQUIT, from a
// terminal, a session ending or a process manager.
#include "platform/sys_signals.h"

#include <allegro.h>
#include <pthread.h>
#include <signal.h>

static const int quit_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The quit signals the caller left ignored (nohup, a shell's background job):
// they stay ignored.
static sigset_t left_ignored;
static void (*quit_handler)(int) = nullptr;

// Allegro's own handlers would shut it down from inside the handler, whatever
// the game was doing. SIGPIPE is ignored too.
void sys_take_back_quit_signals()
{
    struct sigaction sa = {};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : quit_signals) {
        sa.sa_handler = sigismember(&left_ignored, sig) ? SIG_IGN : quit_handler;
        sigaction(sig, &sa, NULL);
    }
    // Writing to an X server that has gone away must fail rather than kill the
    // game: Xlib then reports the lost connection and ends it with status 1.
    sa.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &sa, NULL);
}

void sys_catch_quit_signals(void (*on_quit)(int))
{
    quit_handler = on_quit;
    sigemptyset(&left_ignored);
    for (int sig : quit_signals) {
        struct sigaction was;
        if (sigaction(sig, NULL, &was) == 0 && was.sa_handler == SIG_IGN)
            sigaddset(&left_ignored, sig);
    }
    sys_take_back_quit_signals();
}

// Blocks the quit signals on this thread (threads started meanwhile inherit
// that); the mask before goes to was.
static void hold_quit_signals(sigset_t &was)
{
    sigset_t held;
    sigemptyset(&held);
    for (int sig : quit_signals)
        sigaddset(&held, sig);
    pthread_sigmask(SIG_BLOCK, &held, &was);
}

int sys_start_allegro()
{
    // allegro_init puts its own handlers on SIGINT, SIGTERM and SIGQUIT (ignored
    // ones included) long before it returns; one of those running would shut the
    // library down from inside the handler, half started.
    sigset_t was;
    hold_quit_signals(was);
    int result = allegro_init();
    sys_take_back_quit_signals();
    pthread_sigmask(SIG_SETMASK, &was, NULL);
    return result;
}

void sys_stop_allegro()
{
    // allegro_exit puts back the handlers it found, and runs with the library
    // half torn down meanwhile: let no signal through until the game's own
    // handlers are surely back.
    sigset_t was;
    hold_quit_signals(was);
    allegro_exit();
    sys_take_back_quit_signals();
    pthread_sigmask(SIG_SETMASK, &was, NULL);
}
