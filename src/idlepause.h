// Waiting politely: the pause between two polls of a waiting loop, woken by
// input, and the window's focus.
#ifndef IDLEPAUSE_H
#define IDLEPAUSE_H

// The sleep between two polls of a loop that waits for the player, after the
// picture drawn so far is on the window (and a full-screen switch asked for is
// done): at most 50 ms, and cut short by any input, the
// close button, a focus change or a signal, so no click is missed. Not Allegro's
// rest, which stays the frame delay and the pauses of play.
void idle_pause();

// Ends a running or the next idle_pause at once. Safe in a signal handler and on
// Allegro's input thread.
void wake_idle();

// Has every key and mouse event and every focus change wake the idle pause, and
// hands every key to the display for its full-screen keys.
void watch_input_and_focus();

// Focus bookkeeping, called by Allegro (background thread) when the window loses
// or gains the keyboard focus; only a flag changes.
void window_switched_out();
void window_switched_in();

// 1 while the window is in the background; play pauses then.
int window_in_background();

// 1 once P or the Pause key was pressed since the last call (a tap shorter
// than a frame counts too); the request is used up by the call.
int take_pause_key();

#endif
