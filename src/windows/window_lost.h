// Between the Windows platform's own files: Allegro's window procedure hook
// (sys_window.cpp) tells sys_lost.cpp of the window's destruction.
#ifndef WINDOW_LOST_H
#define WINDOW_LOST_H

// Called on Allegro's window thread when the window receives WM_DESTROY.
void window_destroyed();

#endif
