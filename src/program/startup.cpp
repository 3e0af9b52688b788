#include "program/startup.h"

#include <allegro.h>

#include <cstdlib>

#include "platform/sys_signals.h"
#include "platform/sys_system.h"
#include "program/inputwatch.h"
#include "program/quit.h"
#include "program/tell.h"

std::string startup_failure_line(const char *what, const char *reason)
{
    std::string line = std::string("catchline: ") + what;
    if (reason && reason[0])
        line += std::string(": ") + reason;
    return line;
}

[[noreturn]] static void startup_failure(const char *what)
{
    tell_player(startup_failure_line(what, allegro_error));
    std::exit(1);
}

void start_system(const display_options &window)
{
    // set_gfx_mode after a failed allegro_init crashes, so stop right here.
    if (sys_start_allegro() != 0)
        startup_failure("cannot start Allegro (is there a display?)");
    // Asked to end already (a quick close from a launcher, Ctrl+C): no window.
    if (quit_requested) {
        sys_stop_allegro();
        std::exit(quit_status());
    }
    set_window_title("catchline");
    if (open_display(window, display_hooks{watch_input_and_focus, window_in_background}) != 0)
        startup_failure("cannot open the game's window");
    if (install_keyboard() != 0)
        startup_failure("cannot install the keyboard driver");
    if (install_mouse() < 0)
        startup_failure("cannot install the mouse driver");
    if (install_timer() != 0)
        startup_failure("cannot install the timer driver");
    sys_fine_timer(true);
    show_pointer();
    catch_close_button();
    watch_input_and_focus();
}

void stop_system()
{
    close_display();
    sys_stop_allegro();
    sys_fine_timer(false);
}
