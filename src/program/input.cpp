#include "program/input.h"

#include <atomic>
#include <chrono>

#include "platform/sys_pad.h"

using pad_clock = std::chrono::steady_clock;

// A pad has no event to wake the game, so it is read at about a display's
// refresh rate; with none plugged in, a new one is looked for once a second.
static const auto PAD_POLL_EVERY = std::chrono::milliseconds(16);
static const auto PAD_LOOK_EVERY = std::chrono::milliseconds(1000);

// Presses not yet taken: keys from Allegro's input thread, pads from the game's.
static std::atomic<int> pressed{0};

// The pads' side, kept on the game's thread only.
static int pads = 0;      // pads found at the last look, 0 when none
static int pad_held = 0;  // what they held at the last poll
static int pad_lost = 0;
static pad_clock::time_point last_poll;
static pad_clock::time_point last_look;

int key_press_actions(int scancode, int shift, int alt)
{
    switch (scancode) {
    case KEY_UP: return ACT_UP;
    case KEY_DOWN: return ACT_DOWN;
    case KEY_LEFT: return ACT_LEFT;
    case KEY_RIGHT: return ACT_RIGHT;
    case KEY_TAB: return shift ? ACT_PREV : ACT_NEXT;
    // Alt+Enter switches full screen and chooses nothing.
    case KEY_ENTER:
    case KEY_ENTER_PAD: return alt ? 0 : ACT_CHOOSE | ACT_ENTER;
    case KEY_SPACE: return ACT_CHOOSE;
    case KEY_ESC: return ACT_BACK;
    case KEY_P:
    case KEY_PAUSE: return ACT_PAUSE;
    case KEY_M: return ACT_MUTE;
    default: return 0;
    }
}

// Whether M is down, on Allegro's input thread: auto-repeat sends presses
// without releases, and M turns the sound off or on once per press.
static int mute_key_down = 0;

void note_key_press(int scancode)
{
    if ((scancode & 0x7f) == KEY_M) {
        int repeated = mute_key_down;
        mute_key_down = !(scancode & 0x80);
        if (repeated)
            return;
    }
    int shift = key[KEY_LSHIFT] || key[KEY_RSHIFT];
    int alt = key[KEY_ALT] || key[KEY_ALTGR];
    pressed.fetch_or(key_press_actions(scancode, shift, alt));
}

static int stick_actions(const JOYSTICK_STICK_INFO &s)
{
    if (s.num_axis < 2)
        return 0;
    int x = s.axis[0].pos;
    int y = s.axis[1].pos;
    return (x < -PAD_DEAD_ZONE ? ACT_LEFT : 0) | (x > PAD_DEAD_ZONE ? ACT_RIGHT : 0) |
           (y < -PAD_DEAD_ZONE ? ACT_UP : 0) | (y > PAD_DEAD_ZONE ? ACT_DOWN : 0);
}

static int button_held(const JOYSTICK_INFO &pad, int b)
{
    return b < pad.num_buttons && pad.button[b].b;
}

int pad_actions(const JOYSTICK_INFO &pad)
{
    int held = 0;
    if (pad.num_sticks > 0)
        held |= stick_actions(pad.stick[0]) | stick_actions(pad.stick[pad.num_sticks - 1]);
    if (button_held(pad, PAD_A))
        held |= ACT_CHOOSE | ACT_ENTER;
    if (button_held(pad, PAD_B) || button_held(pad, PAD_BACK))
        held |= ACT_BACK;
    if (button_held(pad, PAD_START))
        held |= ACT_PAUSE | ACT_ENTER;
    return held;
}

static int every_pad_held()
{
    int held = 0;
    for (int i = 0; i < pads && i < num_joysticks; i++)
        held |= pad_actions(joy[i]);
    return held;
}

// A pad that went away: Allegro lets go of it, play hears of it once.
static void drop_pads()
{
    remove_joystick();
    sys_pads_found(0);
    pads = 0;
    pad_held = 0;
    pad_lost = 1;
    last_look = pad_clock::now();
}

// Reads the pads if a poll is due; 1 when what they hold changed or one went.
static int poll_pads()
{
    if (!pads)
        return 0;
    pad_clock::time_point now = pad_clock::now();
    if (now - last_poll < PAD_POLL_EVERY)
        return 0;
    last_poll = now;
    if (!sys_pads_still_there()) {
        drop_pads();
        return 1;
    }
    poll_joystick();
    int held = every_pad_held();
    pressed.fetch_or(held & ~pad_held);
    int changed = held != pad_held;
    pad_held = held;
    return changed;
}

int pad_changed()
{
    return poll_pads();
}

int actions_held()
{
    poll_pads();
    int held = pad_held;
    if (key[KEY_UP])
        held |= ACT_UP;
    if (key[KEY_DOWN])
        held |= ACT_DOWN;
    if (key[KEY_LEFT])
        held |= ACT_LEFT;
    if (key[KEY_RIGHT])
        held |= ACT_RIGHT;
    if (key[KEY_ESC])
        held |= ACT_BACK;
    if ((key[KEY_ENTER] || key[KEY_ENTER_PAD]) && !key[KEY_ALT] && !key[KEY_ALTGR])
        held |= ACT_ENTER;
    return held;
}

int take_pressed(int mask)
{
    poll_pads();
    return pressed.fetch_and(~mask) & mask;
}

void look_for_pads()
{
    if (pads)
        return;
    last_look = pad_clock::now();
    remove_joystick();
    if (install_joystick(JOY_TYPE_AUTODETECT) != 0 || num_joysticks == 0)
        return;
    pads = num_joysticks;
    sys_pads_found(pads);
    // What a pad holds as it is found is not a press.
    pad_held = every_pad_held();
    last_poll = last_look;
}

void look_for_pads_now_and_then()
{
    if (!pads && pad_clock::now() - last_look >= PAD_LOOK_EVERY)
        look_for_pads();
}

int pad_present()
{
    return pads > 0;
}

int take_pad_lost()
{
    int lost = pad_lost;
    pad_lost = 0;
    return lost;
}

void forget_pads()
{
    remove_joystick();
    sys_pads_found(0);
    pads = 0;
    pad_held = 0;
    pad_lost = 0;
    pressed = 0;
}
