#include "linux/pad_maps.h"

#include <allegro.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <initializer_list>

// Allegro's Linux driver reads at most this many axes of a node.
static const int ALLEGRO_AXES = MAX_JOYSTICK_STICKS * MAX_JOYSTICK_AXIS;

// Which roles the buttons play. A pad that names no face buttons (a plain
// USB pad reports its buttons as a joystick's) chooses with its first button
// and goes back with its second: a trigger never leaves nor pauses.
using codes = std::initializer_list<std::uint16_t>;
static const codes CHOOSE_KEYS = {BTN_SOUTH};
static const codes BACK_KEYS = {BTN_EAST, BTN_SELECT};
static const codes PAUSE_KEYS = {BTN_START};
// The top face button: xpad names an Xbox pad's Y BTN_Y (BTN_WEST), while the
// PlayStation and Nintendo drivers name the top one BTN_NORTH by position, so
// either upper face button opens the records.
static const codes RECORDS_KEYS = {BTN_NORTH, BTN_WEST};
static const codes PLAIN_CHOOSE_KEYS = {BTN_TRIGGER};
static const codes PLAIN_BACK_KEYS = {BTN_THUMB};

// Allegro's stick and axis for the node's axis a: the driver pairs the axes
// into sticks in order, an odd last axis alone (a throttle), five sticks at most.
static pad_axis allegro_axis(int a, int axes)
{
    int count = std::min(axes, ALLEGRO_AXES);
    int first = 0;
    for (int s = 0; s < MAX_JOYSTICK_STICKS && first < count; s++) {
        int width = first == count - 1 ? 1 : 2;
        if (a >= first && a < first + width)
            return {s, a - first};
        first += width;
    }
    return {PAD_NO_STICK, 0};
}

// The buttons whose key code is one of wanted.
static std::uint32_t buttons_of(const std::uint16_t *keys, int buttons, codes wanted)
{
    std::uint32_t set = 0;
    for (int b = 0; b < buttons && b < MAX_JOYSTICK_BUTTONS; b++)
        if (std::find(wanted.begin(), wanted.end(), keys[b]) != wanted.end())
            set |= pad_button(b);
    return set;
}

// 1 when the node has a button a pad or a joystick has.
static int has_pad_buttons(const std::uint16_t *keys, int buttons)
{
    for (int b = 0; b < buttons; b++)
        if ((keys[b] >= BTN_JOYSTICK && keys[b] < BTN_DIGI) || (keys[b] >= BTN_DPAD_UP && keys[b] <= BTN_DPAD_RIGHT))
            return 1;
    return 0;
}

// The left stick's and the d-pad's axes, slot 0 and 1; the triggers, the
// right stick and every other axis are left out.
static void steering_axes(pad_layout &l, const std::uint8_t *abs, int axes)
{
    for (int a = 0; a < axes; a++) {
        pad_axis at = allegro_axis(a, axes);
        if (abs[a] == ABS_X)
            l.across[0] = at;
        if (abs[a] == ABS_Y)
            l.along[0] = at;
        if (abs[a] == ABS_HAT0X)
            l.across[1] = at;
        if (abs[a] == ABS_HAT0Y)
            l.along[1] = at;
    }
}

pad_layout layout_from_maps(const std::uint16_t *keys, int buttons, const std::uint8_t *abs, int axes)
{
    pad_layout l = no_pad_layout();
    if (!has_pad_buttons(keys, buttons))
        return l;
    l.is_pad = 1;
    int faces = buttons_of(keys, buttons, CHOOSE_KEYS) != 0;
    l.choose = buttons_of(keys, buttons, faces ? CHOOSE_KEYS : PLAIN_CHOOSE_KEYS);
    l.back = buttons_of(keys, buttons, faces ? BACK_KEYS : PLAIN_BACK_KEYS);
    l.pause = buttons_of(keys, buttons, PAUSE_KEYS);
    l.records = faces ? buttons_of(keys, buttons, RECORDS_KEYS) : 0;
    l.up = buttons_of(keys, buttons, {BTN_DPAD_UP});
    l.down = buttons_of(keys, buttons, {BTN_DPAD_DOWN});
    l.left = buttons_of(keys, buttons, {BTN_DPAD_LEFT});
    l.right = buttons_of(keys, buttons, {BTN_DPAD_RIGHT});
    steering_axes(l, abs, axes);
    return l;
}
