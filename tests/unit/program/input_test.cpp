// The input unit: keys and pads turned into the game's actions.
#include <gtest/gtest.h>

#include <cstring>

#include "headless.h"
#include "platform/sys_pad.h"
#include "program/input.h"
#include "program/inputwatch.h"

namespace {

class Input : public testing::Test {
protected:
    void SetUp() override { release_input(); }
    void TearDown() override { release_input(); }
};

TEST_F(Input, WhatAKeyPressMeans)
{
    const struct {
        const char *what;
        int scancode, shift, alt, actions;
    } cases[] = {
        {"Up", KEY_UP, 0, 0, ACT_UP},
        {"Down", KEY_DOWN, 0, 0, ACT_DOWN},
        {"Left", KEY_LEFT, 0, 0, ACT_LEFT},
        {"Right", KEY_RIGHT, 0, 0, ACT_RIGHT},
        {"Tab", KEY_TAB, 0, 0, ACT_NEXT},
        {"Shift+Tab", KEY_TAB, 1, 0, ACT_PREV},
        {"Enter", KEY_ENTER, 0, 0, ACT_CHOOSE | ACT_ENTER},
        {"keypad Enter", KEY_ENTER_PAD, 0, 0, ACT_CHOOSE | ACT_ENTER},
        {"Alt+Enter switches full screen only", KEY_ENTER, 0, 1, 0},
        {"Space", KEY_SPACE, 0, 0, ACT_CHOOSE},
        {"Escape", KEY_ESC, 0, 0, ACT_BACK},
        {"P", KEY_P, 0, 0, ACT_PAUSE},
        {"Pause", KEY_PAUSE, 0, 0, ACT_PAUSE},
        {"M", KEY_M, 0, 0, ACT_MUTE},
        {"R", KEY_R, 0, 0, ACT_RECORDS},
        {"W", KEY_W, 0, 0, ACT_WATCH},
        {"= (+ without Shift)", KEY_EQUALS, 0, 0, ACT_FASTER},
        {"+ with Shift", KEY_EQUALS, 1, 0, ACT_FASTER},
        {"keypad +", KEY_PLUS_PAD, 0, 0, ACT_FASTER},
        {"-", KEY_MINUS, 0, 0, ACT_SLOWER},
        {"keypad -", KEY_MINUS_PAD, 0, 0, ACT_SLOWER},
        {"a level code's letter", KEY_K, 0, 0, 0},
        {"S of the slow motion", KEY_S, 0, 0, 0},
        {"F11", KEY_F11, 0, 0, 0},
        {"Up let go", KEY_UP | 0x80, 0, 0, 0},
        {"Enter let go", KEY_ENTER | 0x80, 0, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(key_press_actions(c.scancode, c.shift, c.alt), c.actions) << c.what;
}

// A pad laid out as the common one: 4 sticks (left stick, triggers, right
// stick, d-pad), 11 buttons (A 0, B 1, Back 6, Start 7), read with the
// Xbox-style layout that Windows' other pads and the browser's pads get.
const int A = 0, B = 1, BACK = 6, START = 7;

JOYSTICK_INFO pad_at_rest()
{
    JOYSTICK_INFO pad;
    std::memset(&pad, 0, sizeof pad);
    pad.num_sticks = 4;
    pad.num_buttons = 11;
    for (auto &s : pad.stick)
        s.num_axis = 2;
    return pad;
}

pad_layout common_layout(const JOYSTICK_INFO &pad)
{
    return xbox_layout(pad.num_sticks, pad.stick[0].num_axis, pad.stick[pad.num_sticks > 0 ? pad.num_sticks - 1 : 0].num_axis);
}

TEST_F(Input, WhatAPadHolds)
{
    const struct {
        const char *what;
        int stick, axis, pos;  // stick -1: none moved
        int button;            // -1: none held
        int actions;
    } cases[] = {
        {"at rest", -1, 0, 0, -1, 0},
        {"left stick left", 0, 0, -128, -1, ACT_LEFT},
        {"left stick right", 0, 0, 128, -1, ACT_RIGHT},
        {"left stick up", 0, 1, -128, -1, ACT_UP},
        {"left stick down", 0, 1, 128, -1, ACT_DOWN},
        {"left stick a quarter left: the dead zone", 0, 0, -PAD_DEAD_ZONE, -1, 0},
        {"left stick just past a quarter left", 0, 0, -PAD_DEAD_ZONE - 1, -1, ACT_LEFT},
        {"left stick just past a quarter down", 0, 1, PAD_DEAD_ZONE + 1, -1, ACT_DOWN},
        {"d-pad left", 3, 0, -128, -1, ACT_LEFT},
        {"d-pad down", 3, 1, 128, -1, ACT_DOWN},
        {"a trigger pressed steers nothing", 1, 0, -128, -1, 0},
        {"the right stick steers nothing", 2, 1, 128, -1, 0},
        {"A", -1, 0, 0, A, ACT_CHOOSE | ACT_ENTER},
        {"B", -1, 0, 0, B, ACT_BACK},
        {"Back", -1, 0, 0, BACK, ACT_BACK},
        {"Start", -1, 0, 0, START, ACT_PAUSE | ACT_ENTER},
        {"X", -1, 0, 0, 2, 0},
        {"Y: the records, or at a start wait the last try's replay", -1, 0, 0, 3, ACT_RECORDS | ACT_WATCH},
    };
    for (const auto &c : cases) {
        JOYSTICK_INFO pad = pad_at_rest();
        if (c.stick >= 0)
            pad.stick[c.stick].axis[c.axis].pos = c.pos;
        if (c.button >= 0)
            pad.button[c.button].b = 1;
        EXPECT_EQ(pad_actions(pad, common_layout(pad)), c.actions) << c.what;
    }
}

// A pad with fewer buttons or one stick: nothing read beyond what it has, and
// its one stick is both the left stick and the last.
TEST_F(Input, SmallPads)
{
    JOYSTICK_INFO pad = pad_at_rest();
    pad.num_buttons = 2;
    pad.button[START].b = 1;
    EXPECT_EQ(pad_actions(pad, common_layout(pad)), 0) << "a button the pad does not have";
    pad.num_sticks = 1;
    pad.stick[0].axis[0].pos = 100;
    EXPECT_EQ(pad_actions(pad, common_layout(pad)), ACT_RIGHT);
    EXPECT_EQ(pad_actions(pad, common_layout(pad_at_rest())), ACT_RIGHT)
        << "a layout that names sticks the pad lacks reads only those it has";
    pad.num_sticks = 0;
    EXPECT_EQ(pad_actions(pad, common_layout(pad)), 0) << "no stick at all";
    pad.num_sticks = 1;
    pad.stick[0].num_axis = 1;
    EXPECT_EQ(pad_actions(pad, common_layout(pad)), 0) << "a throttle is no stick";
}

// A pad's layout decides alone: buttons and axes it gives no role are never
// read, and a node that is no pad is not read at all.
TEST_F(Input, OnlyWhatTheLayoutNames)
{
    JOYSTICK_INFO pad = pad_at_rest();
    pad_layout layout = no_pad_layout();
    layout.is_pad = 1;
    layout.choose = pad_button(9);
    layout.back = pad_button(2) | pad_button(4);
    layout.up = pad_button(10);
    layout.across[0] = {2, 1};
    const struct {
        const char *what;
        int stick, axis, pos;
        int button;
        int actions;
    } cases[] = {
        {"a steering axis anywhere", 2, 1, -128, -1, ACT_LEFT},
        {"its stick's other axis", 2, 0, -128, -1, 0},
        {"the first stick, not named", 0, 0, -128, -1, 0},
        {"the chooser", -1, 0, 0, 9, ACT_CHOOSE | ACT_ENTER},
        {"one of two going back", -1, 0, 0, 4, ACT_BACK},
        {"a d-pad button", -1, 0, 0, 10, ACT_UP},
        {"button 0, not named", -1, 0, 0, A, 0},
        {"button 7, not named", -1, 0, 0, START, 0},
    };
    for (const auto &c : cases) {
        JOYSTICK_INFO p = pad;
        if (c.stick >= 0)
            p.stick[c.stick].axis[c.axis].pos = c.pos;
        if (c.button >= 0)
            p.button[c.button].b = 1;
        EXPECT_EQ(pad_actions(p, layout), c.actions) << c.what;
        layout.is_pad = 0;
        EXPECT_EQ(pad_actions(p, layout), 0) << c.what << ", on a node that is no pad";
        layout.is_pad = 1;
    }
}

TEST_F(Input, HeldKeys)
{
    const struct {
        const char *what;
        int keys[3];
        int actions;
    } cases[] = {
        {"nothing", {0, 0, 0}, 0},
        {"arrows", {KEY_UP, KEY_LEFT, 0}, ACT_UP | ACT_LEFT},
        {"Down, Right", {KEY_DOWN, KEY_RIGHT, 0}, ACT_DOWN | ACT_RIGHT},
        {"Escape", {KEY_ESC, 0, 0}, ACT_BACK},
        {"Enter", {KEY_ENTER, 0, 0}, ACT_ENTER},
        {"keypad Enter", {KEY_ENTER_PAD, 0, 0}, ACT_ENTER},
        {"Alt+Enter", {KEY_ALT, KEY_ENTER, 0}, 0},
        {"AltGr+Enter", {KEY_ALTGR, KEY_ENTER, 0}, 0},
        {"P held is no pause", {KEY_P, KEY_SPACE, KEY_TAB}, 0},
    };
    for (const auto &c : cases) {
        release_input();
        for (int k : c.keys)
            if (k)
                key[k] = 1;
        EXPECT_EQ(actions_held(), c.actions) << c.what;
    }
}

// Presses come from Allegro's keyboard callback, so a tap shorter than a poll
// counts; each is taken once, and only the actions asked for are taken.
TEST_F(Input, PressesAreTakenOnce)
{
    watch_input_and_focus();
    for (int k : {KEY_TAB, KEY_DOWN, KEY_P}) {
        keyboard_lowlevel_callback(k);
        keyboard_lowlevel_callback(k | 0x80);
    }
    EXPECT_EQ(actions_held(), 0) << "all let go";
    EXPECT_EQ(take_pressed(ACT_PAUSE), ACT_PAUSE);
    EXPECT_EQ(take_pressed(ACT_PAUSE), 0);
    EXPECT_EQ(take_pressed(ACT_EVERY), ACT_NEXT | ACT_DOWN);
    EXPECT_EQ(take_pressed(ACT_EVERY), 0);
    key[KEY_LSHIFT] = 1;
    keyboard_lowlevel_callback(KEY_TAB);
    EXPECT_EQ(take_pressed(ACT_EVERY), ACT_PREV) << "Shift held as Tab goes down";
    key[KEY_ALT] = 1;
    keyboard_lowlevel_callback(KEY_ENTER);
    EXPECT_EQ(take_pressed(ACT_EVERY), 0) << "Alt+Enter";
}

// The Enter of an Alt+Enter stays the full screen switch's until it is let go:
// Allegro repeats a held key's press, Alt is often let go first, and on Windows
// the new window mode can lose the release for a while. Those repeats chose
// PLAY after the switch back to the window.
TEST_F(Input, TheEnterOfAltEnterIsNoMenuKeyUntilLetGo)
{
    watch_input_and_focus();
    auto press = [](int k) {
        key[k] = -1;
        keyboard_lowlevel_callback(k);
    };
    auto release = [](int k) {
        key[k] = 0;
        keyboard_lowlevel_callback(k | 0x80);
    };
    for (int alt : {KEY_ALT, KEY_ALTGR}) {
        for (int enter : {KEY_ENTER, KEY_ENTER_PAD}) {
            release_input();
            press(alt);
            press(enter);
            keyboard_lowlevel_callback(enter);
            EXPECT_EQ(take_pressed(ACT_EVERY), 0) << "repeated with Alt down";
            release(alt);
            for (int repeat = 0; repeat < 3; repeat++)
                keyboard_lowlevel_callback(enter);
            EXPECT_EQ(take_pressed(ACT_EVERY), 0) << "repeated after Alt was let go";
            EXPECT_EQ(actions_held(), 0) << "held after Alt was let go";
            press(KEY_DOWN);
            EXPECT_EQ(take_pressed(ACT_EVERY), ACT_DOWN) << "other keys meanwhile";
            release(KEY_DOWN);
            release(enter);
            press(enter);
            EXPECT_EQ(take_pressed(ACT_EVERY), ACT_CHOOSE | ACT_ENTER) << "Enter again, alone";
            EXPECT_EQ(actions_held(), ACT_ENTER) << "Enter again, alone";
            release(enter);
        }
    }
    // The other Enter key is not the switch's.
    release_input();
    press(KEY_ALT);
    press(KEY_ENTER);
    release(KEY_ALT);
    press(KEY_ENTER_PAD);
    EXPECT_EQ(take_pressed(ACT_EVERY), ACT_CHOOSE | ACT_ENTER) << "keypad Enter while Alt+Enter's is down";
    EXPECT_EQ(actions_held(), ACT_ENTER) << "keypad Enter while Alt+Enter's is down";
}

// Without a pad, nothing is ever lost and the waits keep their long sleep.
TEST_F(Input, NoPad)
{
    look_for_pads();
    EXPECT_FALSE(pad_present());
    EXPECT_FALSE(take_pad_lost());
    EXPECT_EQ(actions_held(), 0);
}

}  // namespace
