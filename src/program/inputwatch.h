// Watching the player's input and the window's focus through Allegro's
// callbacks: every event wakes a waiting loop, and every key press is noted
// for the input unit and the full-screen keys, even when shorter than a frame.
#ifndef INPUTWATCH_H
#define INPUTWATCH_H

// Has every key and mouse event and every focus change wake the idle wait, and
// hands every key to the display for its full-screen keys. Called again after
// every new window mode (Allegro's Windows drivers forget the callbacks).
void watch_input_and_focus();

// Focus bookkeeping, called by Allegro (background thread) when the window loses
// or gains the keyboard focus; only a flag changes.
void window_switched_out();
void window_switched_in();

// 1 while the window is in the background; play pauses then.
int window_in_background();

#endif
