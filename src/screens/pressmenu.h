// A press-sheet menu: one 1280x960 picture of four 640x480 quadrants (idle, and
// the held look of each of three hotspots) that follows the mouse; a choice is
// made when the left button is released over a hotspot. Keys and a pad move a
// highlight between the hotspots, shown on the window only, and choose it.
#ifndef PRESSMENU_H
#define PRESSMENU_H

#include <allegro.h>

struct hotspot {
    int l, r, t, b;  // bounds; the bounds themselves lie outside
    int value;       // what the menu returns for it
};

enum { MENU_HOTSPOTS = 3 };

// No hotspot is highlighted: the menu has not heard from the keys or a pad,
// or the pointer moved since.
enum { NOT_LIT = -1 };

struct pressmenu {
    BITMAP *sheet;
    const hotspot *spots;  // MENU_HOTSPOTS of them, in hotspot order
    int armed;             // the previous iteration saw the button held in a hotspot
    BITMAP *out;           // the picture the menu is drawn into
    int lit = NOT_LIT;     // the highlighted hotspot, by keys or a pad
    int px = -1, py = -1;  // where the pointer was at the previous iteration
};

// Loads the press sheet from path, to be drawn into out; armed starts false.
pressmenu open_menu(const char *path, const hotspot *spots, BITMAP *out);

// Releases the press sheet; the window shows no highlight any more.
void close_menu(pressmenu &m);

// One iteration: key step, press test, release test, idle step. Returns 1 and
// sets choice to the hotspot's value on a release over an armed hotspot, or on
// a choice (Enter, Space, the pad's A) while one is highlighted, drawing
// nothing; otherwise blits one whole quadrant into the picture, hands the
// window the highlight if there is one, and returns 0. The first press of a
// menu key or button highlights the first hotspot; Down, Right and Tab move to
// the next, Up, Left and Shift+Tab to the previous, round; a pointer move takes
// the highlight away. The pointer is read in picture pixels: over the window's
// border it is in no hotspot. A highlight moved and a choice made tick.
int menu_step(pressmenu &m, int &choice);

// Shows the menu from path until step (one iteration: menu_step, and what the
// menu adds to it) says it is done, and returns the choice. Asked to end before
// it opens, it returns unopened with none. Looks for a pad plugged in meanwhile,
// and forgets presses made before the menu opened.
int run_menu(const char *path, const hotspot *spots, int (*step)(pressmenu &, int &), int none);

#endif
