// What else the program asks of the machine: a fine timer for the frame waits,
// a way to show a failure, and how the program ends. Defined once per platform
// (linux/, windows/, web/).
#ifndef SYS_SYSTEM_H
#define SYS_SYSTEM_H

// Asks the machine to keep rest(ms) as close to ms as it can while the game runs
// (on), or gives that back (off).
void sys_fine_timer(bool on);

// Shows line to a player who may have no terminal (the line already went to stderr).
void sys_show_failure(const char *line);

// Ends the program with status, from main; returns it where main's return does that.
int sys_end_program(int status);

#endif
