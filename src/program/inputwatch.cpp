#include "program/inputwatch.h"

#include <allegro.h>

#include <atomic>

#include "display/display.h"
#include "program/idlewait.h"
#include "program/input.h"

// Set and cleared only by Allegro's focus callbacks, on its background thread;
// read by play on the game's thread.
static std::atomic<int> in_background{0};

// Allegro's mouse callback, on its input thread, after it has updated mouse_*.
static void on_mouse(int)
{
    wake_idle();
}

// Allegro's low-level keyboard callback, on its input thread, after key[].
static void on_key(int scancode)
{
    note_key_press(scancode);
    display_key(scancode);
    wake_idle();
}

void window_switched_out()
{
    in_background = 1;
    wake_idle();
}

void window_switched_in()
{
    in_background = 0;
    wake_idle();
}

int window_in_background()
{
    return in_background;
}

void watch_input_and_focus()
{
    // Keep running in the background (on Windows the default would stop the
    // game's thread, close button and all); play itself holds still there.
    set_display_switch_mode(SWITCH_BACKGROUND);
    set_display_switch_callback(SWITCH_OUT, window_switched_out);
    set_display_switch_callback(SWITCH_IN, window_switched_in);
    mouse_callback = on_mouse;
    keyboard_lowlevel_callback = on_key;
}
