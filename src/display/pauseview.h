// How a paused game looks in the window: its frame dimmed, and the words that
// say how to go on.
#ifndef PAUSEVIEW_H
#define PAUSEVIEW_H

#include <allegro.h>

// Draws into out (640x480, 8-bit) the picture dimmed to half its brightness
// with "PAUSED" and below it "PRESS AN ARROW KEY" centred in font f. The
// picture itself is left as it is.
void draw_pause_view(BITMAP *picture, FONT *f, BITMAP *out);

#endif
