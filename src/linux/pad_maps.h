// What a pad's buttons and axes mean, from the maps its joystick node gives
// (JSIOCGBTNMAP, JSIOCGAXMAP): the kernel's key and axis codes in the order
// the node, and so Allegro's Linux driver, numbers them. No device is read here.
#ifndef PAD_MAPS_H
#define PAD_MAPS_H

#include <cstdint>

#include "platform/sys_pad.h"

// keys[b] is the key code of the node's button b (buttons of them), abs[a]
// the axis code of its axis a (axes of them). A node without a gamepad's or
// joystick's buttons (a pad's motion sensors) is no pad.
pad_layout layout_from_maps(const std::uint16_t *keys, int buttons, const std::uint8_t *abs, int axes);

#endif
