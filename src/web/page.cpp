// The display's window in a web page. The page's canvas is the window: Allegro's
// web graphics driver keeps it 640x480 and the page enlarges it to fit beside
// its buttons, centred on black (web/index.html), so the game's view is always
// scale 1 at the corner and the pointer arrives already in the picture's pixels.
// Showing the picture hands the latest one to the page: Allegro's screen, which
// the page draws on its canvas once per animation frame, only where it changed.
// Full screen is the browser's (the Fullscreen API).
#include <emscripten.h>

#include "display/display.h"
#include "display/picture.h"

static int has_window = 0;

// Full screen for the whole page, or back. Browsers allow it only while an
// input event is handled: the keys below call it from inside the key's event.
EM_JS(void, web_toggle_fullscreen, (), {
    if (Module['toggleFullscreen'])
        Module['toggleFullscreen']();
});

int open_display(const display_options &, const display_hooks &)
{
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, PICTURE_W, PICTURE_H, 0, 0) != 0)
        return -1;
    make_picture();
    has_window = 1;
    return 0;
}

void close_display()
{
    if (!has_window)
        return;
    free_picture();
    has_window = 0;
}

viewport window_view()
{
    return viewport{1, 0, 0};
}

void show_picture()
{
    if (!has_window)
        return;
    prepare_picture_to_show();
    blit(picture_to_show(), screen, 0, 0, 0, 0, PICTURE_W, PICTURE_H);
}

// The page draws at most once per animation frame whatever is handed to it.
void show_frame()
{
    show_picture();
}

// The browser draws its own pointer over the canvas.
void show_pointer()
{
    enable_hardware_cursor();
    show_mouse(screen);
}

// F11 and Alt+Enter, as on the desktop, switch full screen from inside the
// key's event. The page's keyboard passes on no auto-repeat, so every press
// here is a new one.
void display_key(int scancode)
{
    if (scancode & 0x80)
        return;
    if (scancode == KEY_F11 || (scancode == KEY_ENTER && (key[KEY_ALT] || key[KEY_ALTGR])))
        web_toggle_fullscreen();
}

// A touch screen has no letter keys to hold: the page offers a field for the
// code (web/index.html), whose letters it holds as keys while the menu shows.
EM_JS(void, web_offer_code_entry, (int on), {
    if (Module['offerCodeEntry'])
        Module['offerCodeEntry'](on !== 0);
});

void offer_code_entry(int on)
{
    web_offer_code_entry(on);
}
