// How the records look on the window: a few lines in a box at the bottom over a
// level's start wait or the winner screen, or the records screen's table over
// black.
#ifndef RECORDVIEW_H
#define RECORDVIEW_H

#include <allegro.h>

#include <string>
#include <vector>

// Draws into out (640x480, 8-bit) lines in font f: over a copy of picture,
// centred in a black box with a white frame at the bottom (whole 0); or over
// black, one under another, as many as fit (whole 1). The picture itself is
// left as it is.
void draw_records_view(BITMAP *picture, FONT *f, const std::vector<std::string> &lines, int whole, BITMAP *out);

#endif
