// Waiting politely: the sleep between two polls of a loop that waits for the
// player, cut short by whatever the player or the machine does meanwhile.
#ifndef IDLEWAIT_H
#define IDLEWAIT_H

// Sleeps at most 50 ms, cut short by any input, the close button, a focus
// change or a signal, so no click is missed, and by a pad's change (a pad
// wakes nobody: it is read every 16 ms meanwhile); then, with no pad, looks
// for one about once a second. Not Allegro's rest, which stays the frame
// delay and the pauses of play.
void sleep_until_input();

// Ends a running or the next sleep_until_input at once. Safe in a signal
// handler and on Allegro's input thread.
void wake_idle();

#endif
