// How the records look on the window: a few lines in a box at the top over a
// level's start wait or the winner screen, or the records screen's table over
// black.
#ifndef RECORDVIEW_H
#define RECORDVIEW_H

#include <allegro.h>

#include <string>
#include <vector>

// Copies picture (640x480, 8-bit) into out, then draws lines in font f:
// centred in a black box with a white frame at the bottom (whole 0), or the
// whole of out black with the lines one under another (whole 1), as many as
// fit. The picture itself is left as it is.
void draw_records_view(BITMAP *picture, FONT *f, const std::vector<std::string> &lines, int whole, BITMAP *out);

#endif
