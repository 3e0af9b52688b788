// The art the screens cannot do without: a picture or the font that will not
// load ends the program, the player told why in one line.
#ifndef SCREENART_H
#define SCREENART_H

#include <allegro.h>

// Loads an 8-bit picture of exactly w x h pixels from path, or ends the program
// with a one-line message naming the file and status 1.
BITMAP *load_picture(const char *path, int w, int h);

// Loads the bitmap font from path, or ends the program as load_picture does.
FONT *load_glyphs(const char *path);

#endif
