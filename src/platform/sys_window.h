// The window system's side of the desktop window: full screen without a change
// of video mode, the keyboard focus around a new mode, and whether the window
// keeps what it was sent. Defined for X11 (linux/) and Windows (windows/); the
// web page has a window of its own (web/page.cpp).
#ifndef SYS_WINDOW_H
#define SYS_WINDOW_H

// Called before the next window mode opens: fullscreen is 1 when it is to cover
// the desktop.
void sys_prepare_window(int fullscreen);

// Makes the window just opened at the desktop's size w x h cover the desktop.
void sys_enter_fullscreen(int w, int h);

// Notes before a new mode whether the window has the keyboard focus.
void sys_save_focus();

// After a new mode: gives the window the focus back if it had it, and makes
// sure the game hears of it before play next looks at in_background().
void sys_restore_focus(int (*in_background)());

// 1 when the window keeps showing what it was sent; 0 when it may lose it, so
// the whole picture must be sent again now and then.
int sys_window_keeps_picture();

// 1 when the screen bitmap's rows are memory that the display may write the
// window's pixels into itself, sending them with sys_send_screen_area: one copy
// of each enlarged pixel fewer than a blit. 0 where only a blit reaches the window.
int sys_screen_writable();

// Sends the rectangle of the screen's rows written since to the window.
void sys_send_screen_area(int x, int y, int w, int h);

#endif
