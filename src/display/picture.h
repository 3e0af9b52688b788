// Between the picture, which every kind of window shares, and the window that
// shows it: the desktop's scaled window (display/window.cpp) or the web page's
// canvas (web/page.cpp). Only the display's own files include this.
#ifndef DISPLAY_PICTURE_H
#define DISPLAY_PICTURE_H

#include <allegro.h>

#include "display/viewport.h"

// Creates the 640x480 8-bit picture, cleared, for a window that has opened.
void make_picture();

// Releases the picture and every view of it.
void free_picture();

// What the window is to show: the picture, or while the game is paused the
// paused view of it, or while the records show that view, or while a menu
// entry is highlighted that view; with the sound's note over it while that shows.
BITMAP *picture_to_show();

// Brings the view with the sound's note up to date with what lies under it,
// or lets the note go once its time is up. Called before every showing.
void prepare_picture_to_show();

// Where the picture sits in the window now; defined by the window's file.
viewport window_view();

#endif
