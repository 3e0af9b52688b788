// Starting the machine's side of the game and stopping it again.
#ifndef STARTUP_H
#define STARTUP_H

#include <string>

#include "display.h"

// Starts Allegro, opens the window titled "catchline" as the options say,
// installs keyboard, mouse and timer, and takes over the close button, the
// focus callbacks and the full-screen keys. On any failure prints one line
// naming it to stderr and exits with status 1. Asked to end before the window
// opens, it exits with quit_status() and opens none. The quit signals must be
// caught before (inherit_quit_signals).
void start_system(const display_options &window);

// Shuts Allegro down; the quit signals stay the game's own throughout.
void stop_system();

// One line to the player on stderr, and where there is no console, in a box.
void tell_player(const std::string &line);

#endif
