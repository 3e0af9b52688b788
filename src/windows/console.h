// Between the Windows platform's own files: the console the game was started
// from, which it prints to until its window opens (sys_system.cpp), let go
// when the window opens (sys_window.cpp).
#ifndef CONSOLE_H
#define CONSOLE_H

// Lets the console go, if the game joined one: from now on the game is its
// window, and neither Ctrl+C typed there nor the console closed ends it.
void leave_console();

#endif
