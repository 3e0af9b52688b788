#include "program/startup.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "display/viewport.h"
#include "keep/settingstore.h"
#include "platform/sys_lost.h"
#include "platform/sys_signals.h"
#include "platform/sys_system.h"
#include "program/inputwatch.h"
#include "program/quit.h"
#include "program/tell.h"
#include "sound/sound.h"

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

int fitted_scale(int asked, int w, int h, std::string &line)
{
    int fits = fitting_scale(w, h, 100);
    if (!asked || asked <= fits)
        return asked;
    line = "catchline: --scale " + std::to_string(asked) + " does not fit the " + std::to_string(w) + "x" +
           std::to_string(h) + " desktop; using --scale " + std::to_string(fits);
    return fits;
}

// The window as the options say, at a scale that fits the desktop.
static display_options fitted(display_options window)
{
    int w;
    int h;
    std::string line;
    if (get_desktop_resolution(&w, &h) == 0)
        window.scale = fitted_scale(window.scale, w, h, line);
    if (!line.empty())
        std::fprintf(stderr, "%s\n", line.c_str());
    return window;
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
    if (open_display(fitted(window), display_hooks{watch_input_and_focus, window_in_background, note_fullscreen}) != 0)
        startup_failure("cannot open the game's window");
    if (install_keyboard() != 0)
        startup_failure("cannot install the keyboard driver");
    if (install_mouse() < 0)
        startup_failure("cannot install the mouse driver");
    if (install_timer() != 0)
        startup_failure("cannot install the timer driver");
    sys_fine_timer(true);
    // After the timer, which Allegro's mixer needs; no device is no failure.
    start_sound();
    show_pointer();
    catch_close_button();
    watch_input_and_focus();
}

int start_without_display()
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return -1;
    select_palette(default_palette);
    set_color_depth(8);
    attach_picture(create_bitmap(PICTURE_W, PICTURE_H));
    return 0;
}

void stop_system()
{
    stop_watching_window();
    const char *line = quit_line(quit_requested);
    if (line[0])
        std::fprintf(stderr, "%s\n", line);
    close_display();
    // Allegro's shut-down would speak to a dead connection or wait for a window
    // thread that has ended: end without it, everything the game holds freed.
    if (sys_window_system_gone()) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(quit_status());
    }
    stop_sound();
    sys_stop_allegro();
    sys_fine_timer(false);
}
