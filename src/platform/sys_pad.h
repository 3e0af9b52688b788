// Whether the gamepads Allegro found are still plugged in. Allegro 4's
// joystick drivers keep reading a pad that is gone as if it were resting,
// so each platform tells it in its own way. Defined once per platform.
#ifndef SYS_PAD_H
#define SYS_PAD_H

// Allegro has just found count pads (0 for none).
void sys_pads_found(int count);

// 0 once one of the pads found last has gone; cheap enough for every poll.
int sys_pads_still_there();

#endif
