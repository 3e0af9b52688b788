// Everything the game asks of the machine beyond drawing: start-up, the close
// button, and loading art with every load checked.
#ifndef PLATFORM_H
#define PLATFORM_H

#include <allegro.h>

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

// Starts Allegro, opens the 640x480 window titled "catchline", installs keyboard,
// mouse and timer, shows the window system's pointer, and takes over the close
// button, the focus callbacks and the quit signals. On any failure prints one
// line naming it to stderr and exits with status 1.
void start_system();

// Shuts Allegro down with the quit signals held off, so a second signal during
// the shut-down finds the game's own handler, never a default that kills.
void stop_system();

// Routes SIGINT, SIGTERM, SIGHUP and SIGQUIT to quit_requested (Allegro's own
// handlers shut it down from inside the handler, whatever the game was doing),
// and ignores SIGPIPE.
void catch_quit_signals();

// The sleep between two polls of a loop that waits for the player: at most 50 ms,
// so the menus' full-window copies cost little, and cut short by any input, the
// close button, a focus change or a signal, so no click is missed. Not Allegro's
// rest, which stays the frame delay and the pauses of play.
void idle_pause();

// Focus bookkeeping, called by Allegro (background thread) when the window loses
// or gains the keyboard focus; only a flag changes.
void window_switched_out();
void window_switched_in();

// 1 while the window is in the background; play holds still meanwhile.
int window_in_background();

// Loads an 8-bit picture of exactly w x h pixels from path, or ends the program
// with a one-line message naming the file and status 1. The file is checked
// before Allegro's loader sees it, so a damaged file cannot crash the game.
BITMAP *load_picture(const char *path, int w, int h);

// Loads the bitmap font from path, or ends the program as load_picture does.
FONT *load_glyphs(const char *path);

// Prints "catchline: <path>: <what>" to stderr and exits with status 1.
[[noreturn]] void art_failure(const char *path, const char *what);

#endif
