// Starting the machine's side of the game and stopping it again.
#ifndef STARTUP_H
#define STARTUP_H

#include <string>

#include "display/display.h"

// Starts Allegro, titles the window "catchline", opens it as the options say,
// installs keyboard, mouse and timer, and takes over the close button, the
// focus callbacks and the full-screen keys. On any failure prints one line
// naming it to stderr and exits with status 1. Asked to end before the window
// opens, it exits with quit_status() and opens none. The quit signals must be
// caught before (inherit_quit_signals).
void start_system(const display_options &window);

// Shuts Allegro down; the quit signals stay the game's own throughout.
void stop_system();

// The line a failure at start-up shows: what failed, and Allegro's reason when
// it gave one.
std::string startup_failure_line(const char *what, const char *reason);

#endif
