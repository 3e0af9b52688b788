// The game's one way to make a sound: the screens ask for an effect by name,
// and this unit plays it through Allegro's digital sound driver. Playing never
// waits on the sound device, draws nothing and takes nothing from rand, so
// every picture, wait and random draw of play is the same with sound or without.
#ifndef SOUND_H
#define SOUND_H

#include "sound/effects.h"

// Installs Allegro's digital sound (after its timer) and makes the effects into
// samples. Without a sound device, or with one that is busy, the game goes on
// silent: nothing is printed, the sound library's own complaints included.
void start_sound();

// Stops every effect and removes the driver; before Allegro's shut-down.
void stop_sound();

// Starts the effect at once over whatever else plays (the same effect still
// playing starts again); returns without waiting. Silent while muted or
// without a device.
void play_effect(int effect);

// 1 while the sound driver plays to a device.
int sound_playing_to_device();

// Whether the effects are silenced.
int sound_muted();
// Silences or restores the effects (from the store, --mute or M).
void set_sound_muted(int muted);

#endif
