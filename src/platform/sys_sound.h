// What a platform's sound library needs beside Allegro's driver. Defined once
// per platform (linux/, windows/, web/).
#ifndef SYS_SOUND_H
#define SYS_SOUND_H

// Keeps the sound library's own messages off stderr from now on: ALSA prints
// several lines when it finds no card, which the game's silence already says.
void sys_quiet_sound_library();

#endif
