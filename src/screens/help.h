#ifndef HELP_H
#define HELP_H

#include <allegro.h>

// Clears the picture out and writes the eleven lines of rules into it with font f.
void draw_help(BITMAP *out, FONT *f);

// 1 once the help screen is done: Escape (or a pad's B or Back) held, or the
// game asked to end.
int help_over();

#endif
