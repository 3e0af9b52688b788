// The two press-sheet menus' hotspot tables and the difficulty menu's single
// iteration, shared by the screens and their tests.
#ifndef MENUS_H
#define MENUS_H

#include "screens/pressmenu.h"

extern const hotspot main_spots[MENU_HOTSPOTS];
extern const hotspot difi_spots[MENU_HOTSPOTS];

// Quit test (the game was asked to end: returns 1 with CHOICE_QUIT, drawing
// nothing), the records' key (returns 1 with CHOICE_RECORDS), then the
// press-sheet step.
int main_step(pressmenu &m, int &choice);

// Escape test (a pad's B or Back too, or the game was asked to end), then
// the press-sheet step, then the level-code test. Returns 1 with choice set
// (NO_GAME for Escape) when the menu is done, otherwise 0.
int difi_step(pressmenu &m, int &choice);

#endif
