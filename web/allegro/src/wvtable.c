/* The colour depths of Allegro's web platform, in place of Allegro's own
 * list of every depth: the page's screen is 8-bit (wgfx.c) and so is all of
 * the game's art, so the drawing code of the other depths is left out. */
#include "allegro.h"

BEGIN_COLOR_DEPTH_LIST
   COLOR_DEPTH_8
END_COLOR_DEPTH_LIST
