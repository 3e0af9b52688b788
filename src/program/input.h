// The player's few actions, whatever they come from: the keyboard, a gamepad
// (through Allegro's joystick drivers) or, in the menus, the pointer. Screens
// ask here instead of reading key[] themselves; only the level codes' letters
// and the hidden extras read their keys directly.
#ifndef INPUT_H
#define INPUT_H

#include <allegro.h>

struct pad_layout;

// What the player can ask for, one bit each.
enum {
    ACT_UP = 1 << 0,
    ACT_DOWN = 1 << 1,
    ACT_LEFT = 1 << 2,
    ACT_RIGHT = 1 << 3,
    ACT_NEXT = 1 << 4,    // Tab: the next menu entry
    ACT_PREV = 1 << 5,    // Shift+Tab: the previous one
    ACT_CHOOSE = 1 << 6,  // Enter, Space, the pad's bottom face button
    ACT_BACK = 1 << 7,    // Escape, the pad's right face button or Back (Select)
    ACT_PAUSE = 1 << 8,   // P, Pause, the pad's Start (Options, +)
    ACT_ENTER = 1 << 9,   // Enter without Alt, the pad's bottom button or Start: the winner screen's key
    ACT_MUTE = 1 << 10,   // M: the sound off or on again
    ACT_RECORDS = 1 << 11,  // R, the pad's top face button: the records screen from the main menu
    ACT_WATCH = 1 << 12,    // W, the pad's top face button: the last try's replay, from a start wait
    ACT_FASTER = 1 << 13,   // + (or =): a replay faster
    ACT_SLOWER = 1 << 14,   // -: a replay slower
};
const int ACT_DIRECTIONS = ACT_UP | ACT_DOWN | ACT_LEFT | ACT_RIGHT;
const int ACT_EVERY = (ACT_SLOWER << 1) - 1;

// A stick's position (Allegro's -128 to 128) must pass this to count: a
// quarter of its travel, so a worn stick resting off centre steers nothing.
const int PAD_DEAD_ZONE = 32;

// The actions held now on the keyboard and every pad (polled if one is due).
int actions_held();

// The actions of mask pressed since they were last taken, each press once
// (a key tap shorter than a poll counts); the call takes them.
int take_pressed(int mask);

// What a key press means: scancode as Allegro's low-level keyboard callback
// gives it (a release has bit 7 set and means nothing), with Shift or Alt held.
int key_press_actions(int scancode, int shift, int alt);

// Notes a key press for take_pressed. Called on Allegro's input thread.
void note_key_press(int scancode);

// What one pad's buttons and sticks hold, read as its layout says: the axes
// that steer count past the dead zone, nothing else of the pad is read.
int pad_actions(const JOYSTICK_INFO &pad, const pad_layout &layout);

// Looks for pads now unless one is already there: at every menu, start wait
// and pause, so a pad plugged in meanwhile is found.
void look_for_pads();

// While no pad is there, looks for one now and then (about once a second);
// called between two polls of a waiting screen.
void look_for_pads_now_and_then();

// 1 while a pad is connected: waiting screens then poll it about 60 times a second.
int pad_present();

// Reads the pads if a poll is due (at most every 16 ms); 1 when what they hold
// changed since the last poll, or one went.
int pad_changed();

// 1 once when a pad went away since the last call (play pauses then).
int take_pad_lost();

// Forgets every pad and press (the keyboard's and the pads'): for a new start.
void forget_pads();

#endif
