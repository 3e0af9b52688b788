// The window taken away behind the game's back: destroyed by another program,
// its connection to the window system broken, or the window system reporting an
// error about it. The game then ends as it does for the close button, never from
// inside the window system's own handlers. Defined once per platform (linux/,
// windows/, web/).
#ifndef SYS_LOST_H
#define SYS_LOST_H

// Once the window is open: from now on, the window going away calls on_lost, on
// whichever thread notices (Allegro's, or the game's own in the middle of a copy
// to the window). on_lost must only note it; it may be called more than once.
void sys_watch_window_lost(void (*on_lost)());

// Before the game closes the window itself: its going away is no loss any more.
void sys_unwatch_window_lost();

// 1 once Allegro's own shut-down can no longer run safely, as it would wait for
// ever or abort: the connection to the window system is gone (X11), or the
// window's thread ended with the window (Windows). Nothing may speak to the
// window system any more.
int sys_window_system_gone();

#endif
