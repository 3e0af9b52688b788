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
    case KEY_R: return ACT_RECORDS;
    case KEY_W: return ACT_WATCH;
    case KEY_EQUALS:
    case KEY_PLUS_PAD: return ACT_FASTER;
    case KEY_MINUS:
    case KEY_MINUS_PAD: return ACT_SLOWER;
    default: return 0;
    }
}

// Whether M is down, on Allegro's input thread: auto-repeat sends presses
// without releases, and M turns the sound off or on once per press.
static int mute_key_down = 0;

// The Enter key (main or keypad) that went down with Alt, 0 when none: until it
// is let go, it is the full screen switch's and no menu's. Allegro repeats the
// press of a key held down, and Alt is often let go first; on Windows the new
// window mode can also lose Enter's release until the keyboard comes back, and
// meanwhile the repeats would choose PLAY or a difficulty.
static std::atomic<int> switch_enter{0};

// 1 when this press of an Enter key belongs to an Alt+Enter; its release ends that.
static int of_switch_enter(int scancode, int alt)
{
    int code = scancode & 0x7f;
    if (code != KEY_ENTER && code != KEY_ENTER_PAD)
        return 0;
    if (scancode & 0x80) {
        if (switch_enter.load() == code)
            switch_enter.store(0);
        return 0;
    }
    if (alt)
        switch_enter.store(code);
    return switch_enter.load() == code;
}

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
    if (of_switch_enter(scancode, alt))
        return;
    pressed.fetch_or(key_press_actions(scancode, shift, alt));
}

// Where Allegro has the axis at, 0 when the pad has no such axis.
static int axis_pos(const JOYSTICK_INFO &pad, pad_axis a)
{
    if (a.stick < 0 || a.stick >= pad.num_sticks || a.axis < 0 || a.axis >= pad.stick[a.stick].num_axis)
        return 0;
    return pad.stick[a.stick].axis[a.axis].pos;
}

// The directions the layout's steering axes are pushed past the dead zone.
static int steered(const JOYSTICK_INFO &pad, const pad_layout &layout)
{
    int held = 0;
    for (int i = 0; i < PAD_STEERING_AXES; i++) {
        int x = axis_pos(pad, layout.across[i]);
        int y = axis_pos(pad, layout.along[i]);
        held |= (x < -PAD_DEAD_ZONE ? ACT_LEFT : 0) | (x > PAD_DEAD_ZONE ? ACT_RIGHT : 0) |
                (y < -PAD_DEAD_ZONE ? ACT_UP : 0) | (y > PAD_DEAD_ZONE ? ACT_DOWN : 0);
    }
    return held;
}

// The pad's buttons held, as a set.
static std::uint32_t buttons_held(const JOYSTICK_INFO &pad)
{
    std::uint32_t held = 0;
    for (int b = 0; b < pad.num_buttons && b < MAX_JOYSTICK_BUTTONS; b++)
        if (pad.button[b].b)
            held |= pad_button(b);
    return held;
}

int pad_actions(const JOYSTICK_INFO &pad, const pad_layout &layout)
{
    if (!layout.is_pad)
        return 0;
    int held = steered(pad, layout);
    std::uint32_t buttons = buttons_held(pad);
    const struct {
        std::uint32_t buttons;
        int actions;
    } roles[] = {
        {layout.choose, ACT_CHOOSE | ACT_ENTER}, {layout.back, ACT_BACK}, {layout.pause, ACT_PAUSE | ACT_ENTER},
        {layout.up, ACT_UP},  {layout.down, ACT_DOWN}, {layout.left, ACT_LEFT}, {layout.right, ACT_RIGHT},
        {layout.records, ACT_RECORDS | ACT_WATCH},
    };
    for (const auto &r : roles)
        if (buttons & r.buttons)
            held |= r.actions;
    return held;
}

static int every_pad_held()
{
    int held = 0;
    for (int i = 0; i < pads && i < num_joysticks; i++)
        held |= pad_actions(joy[i], sys_pad_layout(i));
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

// Whether the Enter key code is held as the winner screen's key: without Alt,
// and not the Enter of an Alt+Enter still down.
static int enter_held(int code)
{
    return key[code] && !key[KEY_ALT] && !key[KEY_ALTGR] && switch_enter.load() != code;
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
    if (enter_held(KEY_ENTER) || enter_held(KEY_ENTER_PAD))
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
    if (install_joystick(sys_pad_driver()) != 0 || num_joysticks == 0)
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
    switch_enter = 0;
}
