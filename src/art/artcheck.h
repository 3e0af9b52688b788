// Strict checks of the game's own art files, made before Allegro's loaders see
// them: those loaders trust the headers and can crash or hang on a damaged file.
// These are not general image parsers; they accept what the art program writes.
#ifndef ARTCHECK_H
#define ARTCHECK_H

#include <cstddef>
#include <string>
#include <vector>

// Empty when bytes hold an uncompressed 8-bit Windows BMP of exactly w x h pixels,
// bottom-up, with its palette and every pixel row inside the file; otherwise
// what is wrong, in a few words.
std::string check_bmp(const unsigned char *bytes, size_t size, int w, int h);

// Empty when bytes hold an 8-bit single-plane RLE PCX picture (at most 8192 x 512)
// whose runs decode to exactly its rows, followed by its 256-colour palette at the
// end of the file; otherwise what is wrong. The decoded pixels go to pixels
// (width x height, row by row) when it is given.
std::string check_pcx(const unsigned char *bytes, size_t size, std::vector<unsigned char> *pixels = nullptr,
                      int *width = nullptr, int *height = nullptr);

// As check_pcx, and the picture holds at least glyphs glyph boxes the way
// Allegro's font importer finds them (corners and borders of value 255). A font
// picture without any box crashes that importer.
std::string check_font(const unsigned char *bytes, size_t size, int glyphs);

#endif
