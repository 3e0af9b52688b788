#include "quitsignals.h"

#include <allegro.h>
#include <signal.h>

#include <cerrno>

#include "idlepause.h"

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
END_OF_FUNCTION(on_close_button)

// Usually on the game's own thread, possibly in the middle of a copy to the
// window; on a thread Allegro has just started, before that thread blocks every
// signal. Only raise the flag, and leave errno as the interrupted code had it.
static void on_quit_signal(int sig)
{
    int saved = errno;
    request_quit(sig);
    errno = saved;
}

int quit_status()
{
    int how = quit_requested;
    return how > 0 ? 128 + how : 0;
}

void catch_close_button()
{
    LOCK_VARIABLE(quit_requested);
    LOCK_FUNCTION(on_close_button);
    set_close_button_callback(on_close_button);
}

#ifdef _WIN32
// A GUI program has no terminal and inherits no ignored signals; SIGINT and
// SIGTERM are all the C library raises there, and Allegro installs no handlers.
static const int quit_signals[] = {SIGINT, SIGTERM};

void inherit_quit_signals()
{
    catch_quit_signals();
}

void catch_quit_signals()
{
    for (int sig : quit_signals)
        signal(sig, on_quit_signal);
}

int start_allegro()
{
    return allegro_init();
}

void shut_down_allegro()
{
    allegro_exit();
}
#else
static const int quit_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The quit signals the caller left ignored: they stay ignored.
static sigset_t left_ignored;

void inherit_quit_signals()
{
    sigemptyset(&left_ignored);
    for (int sig : quit_signals) {
        struct sigaction was;
        if (sigaction(sig, NULL, &was) == 0 && was.sa_handler == SIG_IGN)
            sigaddset(&left_ignored, sig);
    }
    catch_quit_signals();
}

void catch_quit_signals()
{
    struct sigaction sa = {};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : quit_signals) {
        sa.sa_handler = sigismember(&left_ignored, sig) ? SIG_IGN : on_quit_signal;
        sigaction(sig, &sa, NULL);
    }
    // Writing to an X server that has gone away must fail rather than kill the
    // game: Xlib then reports the lost connection and ends it with status 1.
    sa.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &sa, NULL);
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

int start_allegro()
{
    // allegro_init puts its own handlers on SIGINT, SIGTERM and SIGQUIT (ignored
    // ones included) long before it returns; one of those running would shut the
    // library down from inside the handler, half started.
    sigset_t was;
    hold_quit_signals(was);
    int result = allegro_init();
    catch_quit_signals();
    pthread_sigmask(SIG_SETMASK, &was, NULL);
    return result;
}

void shut_down_allegro()
{
    // allegro_exit puts back the handlers it found, and runs with the library
    // half torn down meanwhile: let no signal through until the game's own
    // handlers are surely back.
    sigset_t was;
    hold_quit_signals(was);
    allegro_exit();
    catch_quit_signals();
    pthread_sigmask(SIG_SETMASK, &was, NULL);
}
#endif
