#include "platform.h"

#include <signal.h>
#include <time.h>
#ifdef _WIN32
#include <winalleg.h>
#else
#include <semaphore.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "artcheck.h"

volatile sig_atomic_t quit_requested = 0;

// Set and cleared only by Allegro's focus callbacks; read by play.
static volatile sig_atomic_t in_background = 0;

// The longest a waiting loop sleeps when nothing happens. Input, the close
// button, a focus change and a signal all end the pause at once, so the loops
// still see every press and release (a 20 ms click included) as it comes.
static const long IDLE_PAUSE_MS = 50;

// What differs between Windows and the rest: how a waiting loop sleeps until
// woken, which signals can ask the game to end, the timer's resolution, and
// how a start-up failure reaches the player.
#ifdef _WIN32
// Set from Allegro's input thread; idle_pause waits on it. Auto-reset: a burst
// of input wakes the loop once.
static const HANDLE input_came = CreateEventW(NULL, FALSE, FALSE, NULL);

static void wake_idle()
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

// A GUI program has no terminal; these are all the C library raises there.
static const int quit_signals[] = {SIGINT, SIGTERM};

// Allegro's rest is Sleep, which waits whole ticks of the system timer (15.6 ms
// by default): ask for 1 ms ticks while the game runs, so HARD's 2 ms holds.
static void fine_timer(bool on)
{
    if (on)
        timeBeginPeriod(1);
    else
        timeEndPeriod(1);
}

// No console to print to: the player sees a message box (stderr still gets the line).
static void show_failure(const char *line)
{
    MessageBoxA(NULL, line, "catchline", MB_OK | MB_ICONERROR);
}
#else
// Posted from Allegro's input thread and from signal handlers (sem_post is safe
// in both); idle_pause waits on it.
static sem_t input_came;
static const int input_ready = sem_init(&input_came, 0, 0) == 0;

static void wake_idle()
{
    if (input_ready)
        sem_post(&input_came);
}

static void sleep_until_woken(long ms)
{
    struct timespec until;
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_nsec += ms * 1000000L;
    until.tv_sec += until.tv_nsec / 1000000000L;
    until.tv_nsec %= 1000000000L;
    if (!input_ready || sem_timedwait(&input_came, &until) != 0)
        return;
    // A burst of input (a pointer sweep) wakes the loop once, not once an event.
    while (sem_trywait(&input_came) == 0) {
    }
}

static const int quit_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

static void fine_timer(bool) {}

static void show_failure(const char *) {}
#endif

// Runs on Allegro's background thread with its locks held: only raise the flag.
static void on_close_button()
{
    if (!quit_requested)
        quit_requested = QUIT_BY_CLOSE;
    wake_idle();
}
END_OF_FUNCTION(on_close_button)

// Allegro's mouse and low-level keyboard callback, on its input thread, after it
// has updated mouse_* or key[].
static void on_input(int)
{
    wake_idle();
}
END_OF_FUNCTION(on_input)

// Allegro's input thread blocks every signal, so this runs on the game's own
// thread, possibly in the middle of a copy to the window: only raise the flag.
static void on_quit_signal(int sig)
{
    if (!quit_requested)
        quit_requested = sig;
    wake_idle();
}

int quit_status()
{
    return quit_requested > 0 ? 128 + quit_requested : 0;
}

#ifdef _WIN32
void catch_quit_signals()
{
    for (int sig : quit_signals)
        signal(sig, on_quit_signal);
}

void stop_system()
{
    allegro_exit();
    fine_timer(false);
}
#else
void catch_quit_signals()
{
    struct sigaction sa = {};
    sa.sa_handler = on_quit_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : quit_signals)
        sigaction(sig, &sa, NULL);
    // Writing to an X server that has gone away must fail rather than kill the
    // game: Xlib then reports the lost connection and ends it with status 1.
    signal(SIGPIPE, SIG_IGN);
}

void stop_system()
{
    // allegro_exit puts back the handlers it found, the default ones that kill.
    sigset_t held, old;
    sigemptyset(&held);
    for (int sig : quit_signals)
        sigaddset(&held, sig);
    sigprocmask(SIG_BLOCK, &held, &old);
    allegro_exit();
    catch_quit_signals();
    sigprocmask(SIG_SETMASK, &old, NULL);
}
#endif

void idle_pause()
{
    sleep_until_woken(IDLE_PAUSE_MS);
}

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

// One line to the player on stderr (and where there is no console, in a box).
static void tell_failure(const std::string &line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    show_failure(line.c_str());
}

[[noreturn]] static void startup_failure(const char *what)
{
    std::string line = std::string("catchline: ") + what;
    if (allegro_error[0])
        line += std::string(": ") + allegro_error;
    tell_failure(line);
    std::exit(1);
}

void start_system()
{
    // set_gfx_mode after a failed allegro_init crashes, so stop right here.
    if (allegro_init() != 0)
        startup_failure("cannot start Allegro (is there a display?)");
    set_window_title("catchline");
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0)
        startup_failure("cannot open a 640x480 window");
    if (install_keyboard() != 0)
        startup_failure("cannot install the keyboard driver");
    if (install_mouse() < 0)
        startup_failure("cannot install the mouse driver");
    if (install_timer() != 0)
        startup_failure("cannot install the timer driver");
    fine_timer(true);
    // The window system draws the pointer, so it never lands in the screen
    // bitmap: no flicker under full-window blits, never read as a pixel of play.
    enable_hardware_cursor();
    show_mouse(screen);
    set_color_depth(8);
    LOCK_VARIABLE(quit_requested);
    LOCK_FUNCTION(on_close_button);
    set_close_button_callback(on_close_button);
    // Keep running in the background (on Windows the default would stop the
    // game's thread, close button and all); play itself holds still there.
    set_display_switch_mode(SWITCH_BACKGROUND);
    LOCK_VARIABLE(in_background);
    LOCK_FUNCTION(window_switched_out);
    LOCK_FUNCTION(window_switched_in);
    set_display_switch_callback(SWITCH_OUT, window_switched_out);
    set_display_switch_callback(SWITCH_IN, window_switched_in);
    LOCK_FUNCTION(on_input);
    mouse_callback = on_input;
    keyboard_lowlevel_callback = on_input;
    catch_quit_signals();
}

void art_failure(const char *path, const char *what)
{
    tell_failure(std::string("catchline: ") + path + ": " + what);
    std::exit(1);
}

// The whole file, or false when it cannot be read or is far larger than any art.
static bool read_art(const char *path, std::vector<unsigned char> &bytes)
{
    const std::streamoff LIMIT = 8 << 20;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    std::streamoff size = in.tellg();
    if (size < 0 || size > LIMIT)
        return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char *>(bytes.data()), size));
}

BITMAP *load_picture(const char *path, int w, int h)
{
    char expected[64];
    std::snprintf(expected, sizeof expected, "expected a %dx%d 8-bit BMP picture", w, h);
    std::vector<unsigned char> bytes;
    std::string wrong = read_art(path, bytes) ? check_bmp(bytes.data(), bytes.size(), w, h) : "cannot read it";
    BITMAP *pic = wrong.empty() ? load_bitmap(path, NULL) : NULL;
    if (!pic) {
        if (wrong.empty())
            wrong = "cannot load it";
        art_failure(path, (wrong + "; " + expected).c_str());
    }
    return pic;
}

FONT *load_glyphs(const char *path)
{
    // One glyph for every character from the space to 'Z': all the game writes.
    const int GLYPHS = 'Z' - ' ' + 1;
    const char *expected = "expected an 8-bit PCX bitmap font from space to Z";
    std::vector<unsigned char> bytes;
    std::string wrong = read_art(path, bytes) ? check_font(bytes.data(), bytes.size(), GLYPHS) : "cannot read it";
    FONT *f = wrong.empty() ? load_font(path, NULL, NULL) : NULL;
    if (!f) {
        if (wrong.empty())
            wrong = "holds no font";
        art_failure(path, (wrong + "; " + expected).c_str());
    }
    return f;
}
