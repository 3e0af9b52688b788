// The quit signals and Allegro's start and shut-down around them: what reaches a
// program from outside to end it differs between a terminal, a Windows desktop
// and a web page. Defined once per platform (linux/, windows/, web/).
#ifndef SYS_SIGNALS_H
#define SYS_SIGNALS_H

// First thing in main: notes which quit signals the caller left ignored (they
// stay ignored for good) and routes the others to on_quit, which receives the
// signal's number. on_quit must be safe in a signal handler.
void sys_catch_quit_signals(void (*on_quit)(int sig));

// Puts the game's routing of the quit signals back over whatever handlers a
// library installed since (the ignored ones stay ignored).
void sys_take_back_quit_signals();

// allegro_init, with the quit signals still going to on_quit afterwards (Allegro
// puts its own handlers on them). Returns allegro_init's result.
int sys_start_allegro();

// allegro_exit, with the quit signals still going to on_quit throughout.
void sys_stop_allegro();

#endif
