// Loading the game's art with every load checked before Allegro's loaders see it.
#ifndef ARTLOAD_H
#define ARTLOAD_H

#include <allegro.h>

// Loads an 8-bit picture of exactly w x h pixels from path, or ends the program
// with a one-line message naming the file and status 1. The file is checked
// before Allegro's loader sees it, so a damaged file cannot crash the game.
BITMAP *load_picture(const char *path, int w, int h);

// Loads the bitmap font from path, or ends the program as load_picture does.
FONT *load_glyphs(const char *path);

// Prints "catchline: <path>: <what>" to stderr and exits with status 1.
[[noreturn]] void art_failure(const char *path, const char *what);

#endif
