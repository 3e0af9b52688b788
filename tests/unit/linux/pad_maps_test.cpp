// Pads on Linux read through their nodes' maps: the kernel's key and axis
// codes, in the order joydev numbers them, for the pads players own.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "headless.h"
#include "linux/pad_maps.h"
#include "program/input.h"

namespace {

// A node as its driver makes it, and what the game must find in it: Allegro's
// button numbers for each role, and Allegro's stick and axis for the left
// stick's and the hat's x and y.
struct kernel_pad {
    const char *what;
    std::vector<std::uint16_t> keys;
    std::vector<std::uint8_t> axes;
    int bottom, right, select, start;  // -1: none
    pad_axis stick_x, stick_y, hat_x, hat_y;
};

const pad_axis NONE = {PAD_NO_STICK, 0};

const std::vector<std::uint16_t> XPAD_KEYS = {BTN_SOUTH,  BTN_EAST,  BTN_NORTH, BTN_WEST,   BTN_TL,    BTN_TR,
                                              BTN_SELECT, BTN_START, BTN_MODE,  BTN_THUMBL, BTN_THUMBR};
const std::vector<std::uint16_t> PLAYSTATION_KEYS = {BTN_SOUTH, BTN_EAST,   BTN_NORTH, BTN_WEST, BTN_TL,
                                                     BTN_TR,    BTN_TL2,    BTN_TR2,   BTN_SELECT, BTN_START,
                                                     BTN_MODE,  BTN_THUMBL, BTN_THUMBR};
const std::vector<std::uint8_t> EIGHT_AXES = {ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ, ABS_HAT0X, ABS_HAT0Y};

const kernel_pad PADS[] = {
    // LT is Z, Allegro's stick 1 with RX; the hat is stick 3.
    {"Xbox pad, xpad", XPAD_KEYS, EIGHT_AXES, 0, 1, 6, 7, {0, 0}, {0, 1}, {3, 0}, {3, 1}},
    {"DualShock 4 or DualSense, hid-playstation: 6 and 7 are L2 and R2", PLAYSTATION_KEYS, EIGHT_AXES, 0, 1, 8, 9,
     {0, 0}, {0, 1}, {3, 0}, {3, 1}},
    {"Switch Pro, hid-nintendo: B is the bottom button",
     {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_Z, BTN_TL, BTN_TR, BTN_TL2, BTN_TR2, BTN_SELECT, BTN_START,
      BTN_MODE, BTN_THUMBL, BTN_THUMBR},
     {ABS_X, ABS_Y, ABS_RX, ABS_RY, ABS_HAT0X, ABS_HAT0Y}, 0, 1, 9, 10, {0, 0}, {0, 1}, {2, 0}, {2, 1}},
    // HID's buttons 1 to 15 as BTN_SOUTH on: Start is 11. The right stick is
    // Z and RZ, the triggers GAS and BRAKE.
    {"Xbox pad over Bluetooth, HID: 6 and 7 are LB and RB",
     {BTN_SOUTH, BTN_EAST, BTN_C, BTN_NORTH, BTN_WEST, BTN_Z, BTN_TL, BTN_TR, BTN_TL2, BTN_TR2, BTN_SELECT, BTN_START,
      BTN_MODE, BTN_THUMBL, BTN_THUMBR},
     {ABS_X, ABS_Y, ABS_Z, ABS_RZ, ABS_GAS, ABS_BRAKE, ABS_HAT0X, ABS_HAT0Y}, 0, 1, 10, 11, {0, 0}, {0, 1}, {3, 0},
     {3, 1}},
    // Five axes: the hat's x closes stick 1 and its y is a throttle alone.
    {"a pad whose hat falls across two sticks", XPAD_KEYS, {ABS_X, ABS_Y, ABS_Z, ABS_HAT0X, ABS_HAT0Y}, 0, 1, 6, 7,
     {0, 0}, {0, 1}, {1, 1}, {2, 0}},
    // Allegro reads five sticks, ten axes: a hat after them is not read.
    {"a pad with more axes than Allegro reads", XPAD_KEYS,
     {ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ, ABS_THROTTLE, ABS_RUDDER, ABS_WHEEL, ABS_GAS, ABS_BRAKE,
      ABS_HAT0X, ABS_HAT0Y},
     0, 1, 6, 7, {0, 0}, {0, 1}, NONE, NONE},
    {"a plain USB pad, buttons of a joystick: the first chooses, the second goes back",
     {BTN_TRIGGER, BTN_THUMB, BTN_THUMB2, BTN_TOP, BTN_TOP2, BTN_PINKIE, BTN_BASE, BTN_BASE2, BTN_BASE3, BTN_BASE4},
     {ABS_X, ABS_Y, ABS_Z, ABS_RZ, ABS_HAT0X, ABS_HAT0Y}, 0, 1, -1, -1, {0, 0}, {0, 1}, {2, 0}, {2, 1}},
};

std::uint32_t set_of(std::initializer_list<int> buttons)
{
    std::uint32_t set = 0;
    for (int b : buttons)
        if (b >= 0)
            set |= pad_button(b);
    return set;
}

void expect_axis(pad_axis got, pad_axis want, const char *what)
{
    EXPECT_EQ(got.stick, want.stick) << what;
    if (want.stick != PAD_NO_STICK) {
        EXPECT_EQ(got.axis, want.axis) << what;
    }
}

pad_layout layout_of(const kernel_pad &p)
{
    return layout_from_maps(p.keys.data(), static_cast<int>(p.keys.size()), p.axes.data(),
                            static_cast<int>(p.axes.size()));
}

TEST(PadMaps, EachPadsButtonsAndAxes)
{
    for (const kernel_pad &p : PADS) {
        SCOPED_TRACE(p.what);
        pad_layout l = layout_of(p);
        EXPECT_TRUE(l.is_pad);
        EXPECT_EQ(l.choose, set_of({p.bottom}));
        EXPECT_EQ(l.back, set_of({p.right, p.select}));
        EXPECT_EQ(l.pause, set_of({p.start}));
        EXPECT_EQ(l.up | l.down | l.left | l.right, 0u) << "no d-pad buttons";
        expect_axis(l.across[0], p.stick_x, "the left stick's x");
        expect_axis(l.along[0], p.stick_y, "the left stick's y");
        expect_axis(l.across[1], p.hat_x, "the hat's x");
        expect_axis(l.along[1], p.hat_y, "the hat's y");
    }
}

// Joy-Cons and some Switch Pro drivers give the d-pad as buttons.
TEST(PadMaps, DpadButtons)
{
    const std::uint16_t keys[] = {BTN_SOUTH, BTN_EAST, BTN_SELECT, BTN_START, BTN_DPAD_UP, BTN_DPAD_DOWN,
                                  BTN_DPAD_LEFT, BTN_DPAD_RIGHT};
    const std::uint8_t axes[] = {ABS_X, ABS_Y};
    pad_layout l = layout_from_maps(keys, 8, axes, 2);
    EXPECT_EQ(l.up, pad_button(4));
    EXPECT_EQ(l.down, pad_button(5));
    EXPECT_EQ(l.left, pad_button(6));
    EXPECT_EQ(l.right, pad_button(7));
    expect_axis(l.across[1], NONE, "no hat");
}

// A DualSense's motion sensors are a node of their own: six axes, X and Y
// among them, and no button. Tilting the pad must steer nothing.
TEST(PadMaps, MotionSensorsAreNoPad)
{
    const std::uint8_t axes[] = {ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ};
    pad_layout l = layout_from_maps(nullptr, 0, axes, 6);
    EXPECT_FALSE(l.is_pad);
    JOYSTICK_INFO pad;
    std::memset(&pad, 0, sizeof pad);
    pad.num_sticks = 3;
    for (int s = 0; s < 3; s++) {
        pad.stick[s].num_axis = 2;
        pad.stick[s].axis[0].pos = pad.stick[s].axis[1].pos = 127;
    }
    EXPECT_EQ(pad_actions(pad, l), 0) << "a tilt";
    const std::uint16_t keyboard_keys[] = {KEY_A, KEY_B};
    EXPECT_FALSE(layout_from_maps(keyboard_keys, 2, axes, 6).is_pad) << "keys of a keyboard are no pad's";
}

// The pad as Allegro's Linux driver fills joy[] from the node: axes two to a
// stick in order, an odd last one alone, five sticks; positions -127 to 127.
JOYSTICK_INFO as_allegro_reads(const kernel_pad &p)
{
    JOYSTICK_INFO pad;
    std::memset(&pad, 0, sizeof pad);
    int count = static_cast<int>(p.axes.size());
    int a = 0;
    int s = 0;
    for (; s < MAX_JOYSTICK_STICKS && a < count; s++) {
        pad.stick[s].num_axis = a == count - 1 ? 1 : 2;
        a += pad.stick[s].num_axis;
    }
    pad.num_sticks = s;
    pad.num_buttons = static_cast<int>(p.keys.size());
    return pad;
}

// Where Allegro keeps the node's axis a, or null when it does not read it.
JOYSTICK_AXIS_INFO *allegro_axis(JOYSTICK_INFO &pad, int a)
{
    for (int s = 0; s < pad.num_sticks; s++) {
        if (a < pad.stick[s].num_axis)
            return &pad.stick[s].axis[a];
        a -= pad.stick[s].num_axis;
    }
    return nullptr;
}

bool is_trigger(std::uint8_t code)
{
    return code == ABS_Z || code == ABS_RZ || code == ABS_GAS || code == ABS_BRAKE;
}

// Drivers disagree on the top face button's name (xpad's Y is BTN_WEST, the
// PlayStation and Nintendo drivers' top button BTN_NORTH): either one opens
// the records on a pad that names its face buttons.
bool is_upper_face(const kernel_pad &p, int b)
{
    bool faces = std::find(p.keys.begin(), p.keys.end(), BTN_SOUTH) != p.keys.end();
    return faces && (p.keys[b] == BTN_NORTH || p.keys[b] == BTN_WEST);
}

// Triggers read fully out at rest through joydev: at rest nothing is held,
// and no button without a role, no trigger pulled, no right stick pushed
// does anything. Each role's button does its action alone.
TEST(PadMaps, AtRestTriggersAndRightSticksDoNothing)
{
    for (const kernel_pad &p : PADS) {
        SCOPED_TRACE(p.what);
        pad_layout l = layout_of(p);
        JOYSTICK_INFO rest = as_allegro_reads(p);
        for (size_t a = 0; a < p.axes.size(); a++)
            if (JOYSTICK_AXIS_INFO *axis = allegro_axis(rest, static_cast<int>(a)))
                axis->pos = is_trigger(p.axes[a]) ? -127 : 0;
        EXPECT_EQ(pad_actions(rest, l), 0) << "at rest";
        for (size_t a = 0; a < p.axes.size(); a++) {
            std::uint8_t code = p.axes[a];
            if (code == ABS_X || code == ABS_Y || code == ABS_HAT0X || code == ABS_HAT0Y)
                continue;
            for (int pos : {-127, 127}) {
                JOYSTICK_INFO pad = rest;
                if (JOYSTICK_AXIS_INFO *axis = allegro_axis(pad, static_cast<int>(a)))
                    axis->pos = pos;
                EXPECT_EQ(pad_actions(pad, l), 0) << "axis " << a << " at " << pos;
            }
        }
        for (int b = 0; b < static_cast<int>(p.keys.size()); b++) {
            JOYSTICK_INFO pad = rest;
            pad.button[b].b = 1;
            int want = b == p.bottom                   ? ACT_CHOOSE | ACT_ENTER
                       : b == p.right || b == p.select ? ACT_BACK
                       : b == p.start                  ? ACT_PAUSE | ACT_ENTER
                       : is_upper_face(p, b)           ? ACT_RECORDS | ACT_WATCH
                                                       : 0;
            EXPECT_EQ(pad_actions(pad, l), want) << "button " << b;
        }
    }
}

// The left stick and the hat steer every pad, wherever Allegro put them.
TEST(PadMaps, StickAndHatSteer)
{
    for (const kernel_pad &p : PADS) {
        SCOPED_TRACE(p.what);
        pad_layout l = layout_of(p);
        const struct {
            std::uint8_t code;
            int pos, actions;
        } moves[] = {{ABS_X, -127, ACT_LEFT}, {ABS_Y, 127, ACT_DOWN}, {ABS_HAT0X, 127, ACT_RIGHT},
                     {ABS_HAT0Y, -127, ACT_UP}};
        for (const auto &m : moves) {
            for (size_t a = 0; a < p.axes.size(); a++) {
                if (p.axes[a] != m.code)
                    continue;
                JOYSTICK_INFO pad = as_allegro_reads(p);
                JOYSTICK_AXIS_INFO *axis = allegro_axis(pad, static_cast<int>(a));
                if (!axis)
                    continue;
                axis->pos = m.pos;
                EXPECT_EQ(pad_actions(pad, l), m.actions) << "axis code " << int(m.code);
            }
        }
    }
}

}  // namespace
