// What a pad's buttons mean on Windows, from its maker's vendor and product
// ids (WinMM's JOYCAPS wMid and wPid). Windows numbers a pad's buttons in the
// order its own HID report lists them, so a PlayStation pad's Cross is button
// 1, not 0. No Windows header here: the table is tested on any machine.
#ifndef PAD_MAKERS_H
#define PAD_MAKERS_H

#include "platform/sys_pad.h"

const unsigned SONY = 0x054C;
const unsigned NINTENDO = 0x057E;
const unsigned SWITCH_PRO = 0x2009;

// The layout of the pad with these ids, whose sticks Allegro's Windows
// driver made as it does (the X and Y axes first, a POV hat last):
// sticks of them, the first with first_axes axes and the last with last_axes.
pad_layout maker_layout(unsigned vendor, unsigned product, int sticks, int first_axes, int last_axes);

#endif
