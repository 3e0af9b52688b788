// How a screen waits for the player between two looks at the input.
#ifndef IDLEPAUSE_H
#define IDLEPAUSE_H

// The sleep between two polls of a loop that waits for the player, after the
// picture drawn so far is on the window (and a full-screen switch asked for is
// done) and a choice the player changed is kept: at most 50 ms, and cut short
// by any input, the close button, a focus change or a signal, so no click is
// missed. M pressed meanwhile turns the sound off or on first (see mutekey.h),
// and a replay asked for from outside the screens is watched before all
// (watch_requested_replay in watch.h); the replay's own screen waits with
// screen_wait (screenwait.h), which takes no such ask.
void idle_pause();

#endif
