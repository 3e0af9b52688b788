// The gamepads Allegro found: which joystick driver to ask, what each pad's
// buttons and sticks mean, and whether the pads are still plugged in. Pads
// number their buttons and axes in many ways (an Xbox pad's Start is a
// PlayStation pad's R2 elsewhere), so each platform says, per pad, which of
// Allegro's buttons and axes mean what. Defined once per platform.
#ifndef SYS_PAD_H
#define SYS_PAD_H

#include <cstdint>

// One axis of one of Allegro's sticks (joy[n].stick[stick].axis[axis]).
struct pad_axis {
    int stick;  // PAD_NO_STICK: none
    int axis;
};
const int PAD_NO_STICK = -1;

// How many axes may steer each way: a stick and a d-pad.
const int PAD_STEERING_AXES = 2;

// What one pad's buttons and axes mean, in Allegro's numbering of that pad.
// A set of buttons has bit b for Allegro's button b.
struct pad_layout {
    int is_pad;  // 0: nothing of it is read (a pad's motion sensors, say)
    std::uint32_t choose, back, pause;
    std::uint32_t records;                // the top face button: the records screen
    std::uint32_t up, down, left, right;  // a d-pad made of buttons
    pad_axis across[PAD_STEERING_AXES];   // below zero steers left, above right
    pad_axis along[PAD_STEERING_AXES];    // below zero steers up, above down
};

// Allegro's button b as a set of one.
constexpr std::uint32_t pad_button(int b) { return std::uint32_t(1) << b; }

// The layout of a pad that is none: nothing steers, nothing is pressed.
inline pad_layout no_pad_layout()
{
    pad_layout l = {};
    for (int i = 0; i < PAD_STEERING_AXES; i++)
        l.across[i] = l.along[i] = {PAD_NO_STICK, 0};
    return l;
}

// The common Xbox-style numbering (A 0, B 1, Y 3, Back 6, Start 7), with the first
// stick and the last one (a d-pad's hat) steering, each only if it has two
// axes (a throttle steers nothing): how Allegro numbers an Xbox pad on Linux
// and Windows. The pad has sticks sticks, the first and the last with
// first_axes and last_axes axes.
inline pad_layout xbox_layout(int sticks, int first_axes, int last_axes)
{
    pad_layout l = no_pad_layout();
    l.is_pad = 1;
    l.choose = pad_button(0);
    l.back = pad_button(1) | pad_button(6);
    l.pause = pad_button(7);
    l.records = pad_button(3);
    if (sticks > 0 && first_axes >= 2) {
        l.across[0] = {0, 0};
        l.along[0] = {0, 1};
    }
    if (sticks > 0 && last_axes >= 2) {
        l.across[1] = {sticks - 1, 0};
        l.along[1] = {sticks - 1, 1};
    }
    return l;
}

// The joystick driver to install (an Allegro JOY_TYPE_...).
int sys_pad_driver();

// Allegro has just found count pads (0 for none): learns what each one is.
void sys_pads_found(int count);

// What pad n of those found last means; no pad beyond them.
const pad_layout &sys_pad_layout(int n);

// 0 once one of the pads found last has gone; cheap enough for every poll.
int sys_pads_still_there();

#endif
