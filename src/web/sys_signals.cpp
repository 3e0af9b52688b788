// The quit signals in a web page: there are none. The page ends the game by
// being closed, and Allegro's web platform installs no handlers.
#include "platform/sys_signals.h"

#include <allegro.h>

void sys_catch_quit_signals(void (*)(int)) {}

void sys_take_back_quit_signals() {}

int sys_start_allegro() { return allegro_init(); }

void sys_stop_allegro() { allegro_exit(); }
