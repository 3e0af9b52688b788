// How the game is asked to end from outside a screen: the window's close button,
// the window going away, and the quit signals. Every waiting loop tests the flag
// and winds down.
#ifndef QUIT_H
#define QUIT_H

#include <atomic>

// Nonzero once the game has been asked to end: QUIT_BY_CLOSE from the window's
// close button (on Allegro's background thread), QUIT_WINDOW_LOST when the
// window was destroyed or its connection broke (on whichever thread noticed),
// or the number of the signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) from a signal
// handler, on whichever thread the signal lands. The first request sticks. Every waiting loop tests it and
// winds down to main's shut-down. Lock-free, so a signal handler may touch it.
extern std::atomic<int> quit_requested;
enum { QUIT_BY_CLOSE = -1, QUIT_WINDOW_LOST = -2 };

// Asks the game to end, unless it was asked already: the first request wins.
// Safe in a signal handler and on Allegro's threads.
void request_quit(int how);

// The exit status for the way the game was asked to end: 0 for the close button
// or the quit hotspot, 1 for a lost window, 128 + the signal's number for a
// signal, as a shell shows it.
int quit_status();

// The line the game ends with when asked to end the way how was: one for a lost
// window, empty for the others.
const char *quit_line(int how);

// First thing in main, before Allegro starts: the quit signals the caller left
// ignored (nohup, a shell's background job) stay ignored for good, the others
// ask the game to end.
void inherit_quit_signals();

// Hands the window's close button and the window going away to quit_requested.
void catch_close_button();

// Before the game closes its window itself: that is no loss of the window.
void stop_watching_window();

#endif
