// Loading the game's art with every load checked before Allegro's loaders see it.
// The art only says what went wrong; its caller decides what the player hears.
#ifndef ARTLOAD_H
#define ARTLOAD_H

#include <allegro.h>

#include <string>
#include <vector>

// Loads an 8-bit picture of exactly w x h pixels from path; or returns null
// with wrong saying what is wrong with the file and what was expected. The file
// is checked before Allegro's loader sees it, so a damaged file cannot crash
// the game.
BITMAP *read_picture(const char *path, int w, int h, std::string &wrong);

// Loads the bitmap font from path; or returns null with wrong set, as
// read_picture does.
FONT *read_glyphs(const char *path, std::string &wrong);

// The whole file into bytes; false when it cannot be read or is far larger
// than any art.
bool read_art_file(const char *path, std::vector<unsigned char> &bytes);

#endif
