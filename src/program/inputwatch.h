// Watching the player's input and the window's focus through Allegro's
// callbacks: every event wakes a waiting loop, and the keys that act at any
// moment (pause, full screen) are caught even when shorter than a frame.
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

// 1 once P or the Pause key was pressed since the last call (a tap shorter
// than a frame counts too); the request is used up by the call.
int take_pause_key();

#endif
