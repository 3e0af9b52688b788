#include "idlepause.h"

#include "display.h"

#include <allegro.h>
#include <time.h>

#include <atomic>
#ifdef _WIN32
#include <winalleg.h>
#elif defined(__EMSCRIPTEN__)
#include "web/wake.h"
#else
#include <semaphore.h>
#endif

// Set and cleared only by Allegro's focus callbacks, on its background thread;
// read by play on the game's thread.
static std::atomic<int> in_background{0};

// The longest a waiting loop sleeps when nothing happens. Input, the close
// button, a focus change and a signal all end the pause at once, so the loops
// still see every press and release (a 20 ms click included) as it comes.
static const long IDLE_PAUSE_MS = 50;

// How a waiting loop sleeps until woken differs between Windows, a web page
// and the rest.
#ifdef _WIN32
// Set from Allegro's input thread; idle_pause waits on it. Auto-reset: a burst
// of input wakes the loop once.
static const HANDLE input_came = CreateEventW(NULL, FALSE, FALSE, NULL);

void wake_idle()
{
    if (input_came)
        SetEvent(input_came);
}

static void sleep_until_woken(long ms)
{
    if (input_came)
        WaitForSingleObject(input_came, static_cast<DWORD>(ms));
    else
        Sleep(static_cast<DWORD>(ms));
}
#elif defined(__EMSCRIPTEN__)
// Input reaches a page only while it yields to the browser (src/web/wake.cpp).
void wake_idle()
{
    web_wake();
}

static void sleep_until_woken(long ms)
{
    web_sleep_until_woken(ms);
}
#else
// Posted from Allegro's input thread and from signal handlers (sem_post is safe
// in both); idle_pause waits on it.
static sem_t input_came;
static const int input_ready = sem_init(&input_came, 0, 0) == 0;

void wake_idle()
{
    if (input_ready)
        sem_post(&input_came);
}

static void sleep_until_woken(long ms)
{
    // On the monotonic clock: a change of the wall clock (a time sync, the
    // player setting it) neither stretches nor cuts the pause.
    struct timespec until;
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_nsec += ms * 1000000L;
    until.tv_sec += until.tv_nsec / 1000000000L;
    until.tv_nsec %= 1000000000L;
    if (!input_ready || sem_clockwait(&input_came, CLOCK_MONOTONIC, &until) != 0)
        return;
    // A burst of input (a pointer sweep) wakes the loop once, not once an event.
    while (sem_trywait(&input_came) == 0) {
    }
}
#endif

void idle_pause()
{
    show_picture();
    sleep_until_woken(IDLE_PAUSE_MS);
}

// Allegro's mouse callback, on its input thread, after it has updated mouse_*.
static void on_mouse(int)
{
    wake_idle();
}
END_OF_FUNCTION(on_mouse)

// Raised by the input thread on a press of P or Pause, taken by play.
static std::atomic<int> pause_key_pressed{0};

// Allegro's low-level keyboard callback, on its input thread, after key[].
static void on_key(int scancode)
{
    if (scancode == KEY_P || scancode == KEY_PAUSE)
        pause_key_pressed = 1;
    display_key(scancode);
    wake_idle();
}
END_OF_FUNCTION(on_key)

void window_switched_out()
{
    in_background = 1;
    wake_idle();
}
END_OF_FUNCTION(window_switched_out)

void window_switched_in()
{
    in_background = 0;
    wake_idle();
}
END_OF_FUNCTION(window_switched_in)

int window_in_background()
{
    return in_background;
}

int take_pause_key()
{
    return pause_key_pressed.exchange(0);
}

void watch_input_and_focus()
{
    // Keep running in the background (on Windows the default would stop the
    // game's thread, close button and all); play itself holds still there.
    set_display_switch_mode(SWITCH_BACKGROUND);
    LOCK_VARIABLE(in_background);
    LOCK_VARIABLE(pause_key_pressed);
    LOCK_FUNCTION(window_switched_out);
    LOCK_FUNCTION(window_switched_in);
    set_display_switch_callback(SWITCH_OUT, window_switched_out);
    set_display_switch_callback(SWITCH_IN, window_switched_in);
    LOCK_FUNCTION(on_mouse);
    LOCK_FUNCTION(on_key);
    mouse_callback = on_mouse;
    keyboard_lowlevel_callback = on_key;
}
