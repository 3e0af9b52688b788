// The difficulty menu's single iteration, for the loop and for tests.
#ifndef DIFIMENU_H
#define DIFIMENU_H

#include "pressmenu.h"

extern const hotspot difi_spots[MENU_HOTSPOTS];

// Escape test, then the press-sheet step, then the level-code test. Returns 1
// with choice set (NO_GAME for Escape) when the menu is done, otherwise 0.
int difi_step(pressmenu &m, int &choice);

#endif
