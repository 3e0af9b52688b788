#include "platform.h"

#include <cstdio>
#include <cstdlib>

volatile int window_closed = 0;

// Runs on Allegro's background thread with its locks held: only raise the flag.
static void on_close_button()
{
    window_closed = 1;
}
END_OF_FUNCTION(on_close_button)

[[noreturn]] static void startup_failure(const char *what)
{
    if (allegro_error[0])
        std::fprintf(stderr, "catchline: %s: %s\n", what, allegro_error);
    else
        std::fprintf(stderr, "catchline: %s\n", what);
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
    // The window system draws the pointer, so it never lands in the screen
    // bitmap: no flicker under full-window blits, never read as a pixel of play.
    enable_hardware_cursor();
    show_mouse(screen);
    set_color_depth(8);
    LOCK_VARIABLE(window_closed);
    LOCK_FUNCTION(on_close_button);
    set_close_button_callback(on_close_button);
}

void art_failure(const char *path, const char *what)
{
    std::fprintf(stderr, "catchline: %s: %s\n", path, what);
    std::exit(1);
}

BITMAP *load_picture(const char *path, int w, int h)
{
    char expected[96];
    std::snprintf(expected, sizeof expected, "cannot load it; expected a %dx%d 8-bit BMP picture", w, h);
    BITMAP *pic = load_bitmap(path, NULL);
    if (!pic)
        art_failure(path, expected);
    if (pic->w != w || pic->h != h || bitmap_color_depth(pic) != 8) {
        char what[160];
        std::snprintf(what, sizeof what, "is %dx%d at %d bits; expected a %dx%d 8-bit BMP picture",
                      pic->w, pic->h, bitmap_color_depth(pic), w, h);
        destroy_bitmap(pic);
        art_failure(path, what);
    }
    return pic;
}

FONT *load_glyphs(const char *path)
{
    FONT *f = load_font(path, NULL, NULL);
    if (!f)
        art_failure(path, "cannot load it; expected an 8-bit PCX bitmap font");
    return f;
}
