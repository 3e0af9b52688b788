// Starting the machine's side of the game and stopping it again.
#ifndef STARTUP_H
#define STARTUP_H

#include <string>

#include "display/display.h"

// Starts Allegro, titles the window "catchline", opens it as the options say
// (a scale too large for the desktop gives way, see fitted_scale),
// installs keyboard, mouse, timer and the sound (silent without a device),
// and takes over the close button, the
// focus callbacks and the full-screen keys. On any failure prints one line
// naming it to stderr and exits with status 1. Asked to end before the window
// opens, it exits with quit_status() and opens none. The quit signals must be
// caught before (inherit_quit_signals).
void start_system(const display_options &window);

// The scale to open for --scale asked (0: none asked) on a w x h desktop: the
// largest whole scale at which the picture fits it, if asked is larger, with
// line set to the one line that says so; else asked, line untouched.
int fitted_scale(int asked, int w, int h, std::string &line);

// Starts Allegro without a system driver, for a run that shows nothing (a
// replay checked): the default palette, 8-bit colours and a picture in memory,
// as a window's game has them. Returns 0, or -1 when Allegro cannot start.
int start_without_display();

// Shuts Allegro down; the quit signals stay the game's own throughout. After a
// lost window, says so in one line on stderr; where Allegro's shut-down cannot
// run any more (sys_window_system_gone), ends the program right there with
// quit_status(), without it.
void stop_system();

// The line a failure at start-up shows: what failed, and Allegro's reason when
// it gave one.
std::string startup_failure_line(const char *what, const char *reason);

#endif
