// How the game is asked to end from outside a screen: the window's close button
// and the quit signals. Every waiting loop tests the flag and winds down.
#ifndef QUITSIGNALS_H
#define QUITSIGNALS_H

#include <csignal>

// Nonzero once the game has been asked to end: QUIT_BY_CLOSE from the window's
// close button (on Allegro's background thread), or the number of the signal
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT) from a signal handler. The first request
// sticks. Every waiting loop tests it and winds down to main's shut-down.
extern volatile sig_atomic_t quit_requested;
enum { QUIT_BY_CLOSE = -1 };

// The exit status for the way the game was asked to end: 0 for the close button
// or the quit hotspot, 128 + the signal's number for a signal, as a shell shows it.
int quit_status();

// Routes SIGINT, SIGTERM, SIGHUP and SIGQUIT to quit_requested (Allegro's own
// handlers shut it down from inside the handler, whatever the game was doing),
// and ignores SIGPIPE.
void catch_quit_signals();

// Hands the window's close button to quit_requested.
void catch_close_button();

// Runs Allegro's shut-down with the quit signals held off, so a second signal
// during it finds the game's own handler, never a default that kills.
void shut_down_allegro();

#endif
