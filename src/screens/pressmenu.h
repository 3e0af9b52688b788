// A press-sheet menu: one 1280x960 picture of four 640x480 quadrants (idle, and
// the held look of each of three hotspots) that follows the mouse; a choice is
// made when the left button is released over a hotspot.
#ifndef PRESSMENU_H
#define PRESSMENU_H

#include <allegro.h>

struct hotspot {
    int l, r, t, b;  // bounds; the bounds themselves lie outside
    int value;       // what the menu returns for it
};

enum { MENU_HOTSPOTS = 3 };

struct pressmenu {
    BITMAP *sheet;
    const hotspot *spots;  // MENU_HOTSPOTS of them, in hotspot order
    int armed;             // the previous iteration saw the button held in a hotspot
    BITMAP *out;           // the picture the menu is drawn into
};

// Loads the press sheet from path, to be drawn into out; armed starts false.
pressmenu open_menu(const char *path, const hotspot *spots, BITMAP *out);

// Releases the press sheet.
void close_menu(pressmenu &m);

// One iteration: press test, release test, idle step. Returns 1 and sets choice to
// the hotspot's value on a release over an armed hotspot (drawing nothing);
// otherwise blits one whole quadrant into the picture and returns 0. The pointer
// is read in picture pixels: over the window's border it is in no hotspot.
int menu_step(pressmenu &m, int &choice);

// Shows the menu from path until step (one iteration: menu_step, and what the
// menu adds to it) says it is done, and returns the choice. Asked to end before
// it opens, it returns unopened with none.
int run_menu(const char *path, const hotspot *spots, int (*step)(pressmenu &, int &), int none);

#endif
