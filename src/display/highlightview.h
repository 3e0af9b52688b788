// How a menu looks in the window while the player chooses with keys or a pad:
// the menu's picture with a frame around the entry that Enter would choose.
#ifndef HIGHLIGHTVIEW_H
#define HIGHLIGHTVIEW_H

#include <allegro.h>

// Copies picture (640x480, 8-bit) into out and draws a two-pixel white frame
// on and just outside the bounds l, t, r, b (the bounds themselves lie
// outside the entry). The picture itself is left as it is.
void draw_highlight_view(BITMAP *picture, int l, int t, int r, int b, BITMAP *out);

#endif
