// Sleeping until woken: how a waiting screen gives the machine back between two
// looks at the player's input. Defined once per platform (linux/, windows/, web/).
#ifndef SYS_WAIT_H
#define SYS_WAIT_H

// Sleeps at most ms milliseconds, less if sys_wake was called meanwhile or since
// the last sleep; a burst of wake-ups ends one sleep, not several.
void sys_sleep_until_woken(long ms);

// Ends the running sleep, or the next one before it starts. Safe in a signal
// handler and on Allegro's input thread.
void sys_wake();

#endif
