#ifndef HELP_H
#define HELP_H

#include <allegro.h>

// Clears the screen and writes the eleven lines of rules with font f.
void draw_help(FONT *f);

// 1 once the help screen is done: Escape held, or the game asked to end.
int help_over();

#endif
