#ifndef HELP_H
#define HELP_H

#include <allegro.h>

// Clears the screen and writes the eleven lines of rules with font f.
void draw_help(FONT *f);

#endif
