#include "startup.h"

#include <allegro.h>
#ifdef _WIN32
#include <winalleg.h>
#endif

#include <cstdio>
#include <cstdlib>

#include "idlepause.h"
#include "quitsignals.h"

// What differs on Windows: the timer's resolution, and how a start-up failure
// reaches the player.
#ifdef _WIN32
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
static void fine_timer(bool) {}

static void show_failure(const char *) {}
#endif

void tell_player(const std::string &line)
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
    tell_player(line);
    std::exit(1);
}

void start_system(const display_options &window)
{
    // set_gfx_mode after a failed allegro_init crashes, so stop right here.
    if (start_allegro() != 0)
        startup_failure("cannot start Allegro (is there a display?)");
    // Asked to end already (a quick close from a launcher, Ctrl+C): no window.
    if (quit_requested) {
        shut_down_allegro();
        std::exit(quit_status());
    }
    set_window_title("catchline");
    if (open_display(window) != 0)
        startup_failure("cannot open the game's window");
    if (install_keyboard() != 0)
        startup_failure("cannot install the keyboard driver");
    if (install_mouse() < 0)
        startup_failure("cannot install the mouse driver");
    if (install_timer() != 0)
        startup_failure("cannot install the timer driver");
    fine_timer(true);
    show_pointer();
    catch_close_button();
    watch_input_and_focus();
}

void stop_system()
{
    close_display();
    shut_down_allegro();
    fine_timer(false);
}
