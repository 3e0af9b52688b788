// Everything the game asks of the machine beyond drawing: start-up, the close
// button, and loading art with every load checked.
#ifndef PLATFORM_H
#define PLATFORM_H

#include <allegro.h>

// Set by the window's close button (on Allegro's background thread); every
// waiting loop of the game tests it and winds down to the main menu's quit.
extern volatile int window_closed;

// Starts Allegro, opens the 640x480 window titled "catchline", installs keyboard,
// mouse and timer and shows the window system's pointer. On any failure prints
// one line naming it to stderr and exits with status 1.
void start_system();

// Loads an 8-bit picture of exactly w x h pixels from path, or ends the program
// with a one-line message naming the file and status 1. The file is checked
// before Allegro's loader sees it, so a damaged file cannot crash the game.
BITMAP *load_picture(const char *path, int w, int h);

// Loads the bitmap font from path, or ends the program as load_picture does.
FONT *load_glyphs(const char *path);

// Prints "catchline: <path>: <what>" to stderr and exits with status 1.
[[noreturn]] void art_failure(const char *path, const char *what);

#endif
