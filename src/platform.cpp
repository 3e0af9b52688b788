#include "platform.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "artcheck.h"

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
