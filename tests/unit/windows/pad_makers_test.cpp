// Pads on Windows: the maker's ids decide how the buttons are read. Windows
// numbers a pad's buttons in its HID report's order, as DirectInput and
// WinMM give them.
#include <gtest/gtest.h>

#include <cstring>

#include "headless.h"
#include "program/input.h"
#include "windows/pad_makers.h"

namespace {

const unsigned MICROSOFT = 0x045E;

struct windows_pad {
    const char *what;
    unsigned vendor, product;
    int bottom, right, select, start, l2, r2;  // -1: none to try
};

const windows_pad PADS[] = {
    {"Xbox 360 pad", MICROSOFT, 0x028E, 0, 1, 6, 7, -1, -1},
    {"Xbox One pad", MICROSOFT, 0x02EA, 0, 1, 6, 7, -1, -1},
    {"DualShock 4", SONY, 0x05C4, 1, 2, 8, 9, 6, 7},
    {"DualShock 4, second model", SONY, 0x09CC, 1, 2, 8, 9, 6, 7},
    {"DualSense", SONY, 0x0CE6, 1, 2, 8, 9, 6, 7},
    {"DualSense Edge", SONY, 0x0DF2, 1, 2, 8, 9, 6, 7},
    {"Switch Pro Controller", NINTENDO, SWITCH_PRO, 0, 1, 8, 9, 6, 7},
    {"a Joy-Con alone keeps the common numbering", NINTENDO, 0x2006, 0, 1, 6, 7, -1, -1},
    {"an unknown maker's pad", 0x1234, 0x5678, 0, 1, 6, 7, -1, -1},
};

// As Allegro's WinMM driver makes a pad with X, Y, Z, R, U and a POV hat:
// X, Y and Z are stick 0, R and U one-axis sticks, the hat last.
JOYSTICK_INFO winmm_pad(bool hat)
{
    JOYSTICK_INFO pad;
    std::memset(&pad, 0, sizeof pad);
    pad.num_sticks = hat ? 4 : 3;
    pad.stick[0].num_axis = 3;
    pad.stick[1].num_axis = 1;
    pad.stick[2].num_axis = 1;
    pad.stick[3].num_axis = 2;
    pad.num_buttons = 14;
    return pad;
}

pad_layout layout_of(const windows_pad &p, const JOYSTICK_INFO &pad)
{
    int last = pad.num_sticks - 1;
    return maker_layout(p.vendor, p.product, pad.num_sticks, pad.stick[0].num_axis, pad.stick[last].num_axis);
}

TEST(PadMakers, EachMakersButtons)
{
    for (const windows_pad &p : PADS) {
        SCOPED_TRACE(p.what);
        JOYSTICK_INFO rest = winmm_pad(true);
        pad_layout l = layout_of(p, rest);
        EXPECT_TRUE(l.is_pad);
        EXPECT_EQ(l.choose, pad_button(p.bottom));
        EXPECT_EQ(l.back, pad_button(p.right) | pad_button(p.select));
        EXPECT_EQ(l.pause, pad_button(p.start));
        const struct {
            int button, actions;
            const char *what;
        } presses[] = {
            {p.bottom, ACT_CHOOSE | ACT_ENTER, "the bottom face button chooses"},
            {p.right, ACT_BACK, "the right one goes back"},
            {p.select, ACT_BACK, "Select goes back"},
            {p.start, ACT_PAUSE | ACT_ENTER, "Start pauses"},
            {3, ACT_RECORDS | ACT_WATCH, "the top face button (Y, Triangle, X) opens the records, or watches the last try"},
            {p.l2, 0, "L2 does nothing"},
            {p.r2, 0, "R2 does nothing"},
        };
        for (const auto &press : presses) {
            if (press.button < 0)
                continue;
            JOYSTICK_INFO pad = rest;
            pad.button[press.button].b = 1;
            EXPECT_EQ(pad_actions(pad, l), press.actions) << press.what;
        }
    }
}

// Every maker's pad steers with stick 0's X and Y and the hat; Z, R and U (the
// triggers and the right stick, however a maker lays them out) never. Without
// a hat the last stick is a one-axis one, which steers nothing either.
TEST(PadMakers, SticksThatSteer)
{
    for (const windows_pad &p : PADS) {
        SCOPED_TRACE(p.what);
        for (bool hat : {true, false}) {
            JOYSTICK_INFO rest = winmm_pad(hat);
            pad_layout l = layout_of(p, rest);
            const struct {
                int stick, axis, pos, actions;
            } moves[] = {
                {0, 0, -128, ACT_LEFT}, {0, 1, 128, ACT_DOWN}, {3, 0, 128, hat ? ACT_RIGHT : 0},
                {3, 1, -128, hat ? ACT_UP : 0}, {0, 2, -128, 0}, {0, 2, 128, 0},
                {1, 0, -128, 0}, {1, 0, 128, 0}, {2, 0, -128, 0}, {2, 0, 128, 0},
            };
            for (const auto &m : moves) {
                JOYSTICK_INFO pad = rest;
                pad.stick[m.stick].axis[m.axis].pos = m.pos;
                EXPECT_EQ(pad_actions(pad, l), m.actions)
                    << (hat ? "with" : "without") << " a hat: stick " << m.stick << " axis " << m.axis << " at " << m.pos;
            }
        }
    }
}

}  // namespace
