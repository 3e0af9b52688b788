// How the window shows a short note over whatever it shows (the sound turned
// off or on): small words in a box at the bottom left.
#ifndef NOTEVIEW_H
#define NOTEVIEW_H

#include <allegro.h>

// Copies picture (640x480, 8-bit) into out and draws words in Allegro's own
// small font, white on black in a white frame, at the bottom left. The
// picture itself is left as it is.
void draw_note_view(BITMAP *picture, const char *words, BITMAP *out);

#endif
