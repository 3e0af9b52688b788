// The desktop's window, on X11 and Windows alike: the picture enlarged by a
// whole number, centred on black, sent where it changed; full screen as a
// desktop-sized window, never a change of video mode.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <cstring>

#include "display/changes.h"
#include "display/display.h"
#include "display/picture.h"
#include "display/viewport.h"
#include "platform/sys_window.h"

namespace {

using clock_type = std::chrono::steady_clock;

// The picture is compared with what the window shows, and each thing that
// moved goes to the window as one rectangle around it. Differing pixels up to
// this many picture columns apart go in one: a few unchanged pixels cost less
// than another request to the window system.
const int JOIN_GAP = 8;
// A ball moving aslant changes a slanted shape: boxes this many rows tall follow it.
const int BAND_ROWS = 16;
const int FALLBACK_HZ = 60;
// A window fits the desktop with room left for panels and its frame.
const int DESKTOP_SHARE = 90;
// How often a window that may lose what it shows is sent the whole picture again.
const auto WHOLE_PICTURE_PERIOD = std::chrono::milliseconds(250);

struct display_state {
    BITMAP *shown = nullptr;    // the picture as the window shows it now
    BITMAP *big = nullptr;      // shown, enlarged, in the window's colours: the source of blits
    int direct = 0;             // 1: the enlarged pixels go straight into the screen's rows, no big
    unsigned colour[PAL_SIZE] = {};  // the window's pixel for each colour of the picture
    int window_scale = 1;       // the scale of the window out of full screen
    int fullscreen = 0;
    int has_window = 0;
    int all_changed = 1;        // the window must be redrawn whole
    viewport view = {1, 0, 0};
    display_hooks hooks = {nullptr, nullptr, nullptr};
    clock_type::duration period = std::chrono::milliseconds(1000 / FALLBACK_HZ);
    clock_type::time_point last_shown;
    clock_type::time_point last_whole;  // when the whole enlarged picture was last copied
};

display_state d;

// Raised by the input thread, taken by the game's thread.
std::atomic<int> switch_asked{0};
static_assert(std::atomic<int>::is_always_lock_free, "the switch request is raised on the input thread");

}  // namespace

// A true-colour window: the game's 8-bit picture goes through the palette here,
// so the window never shows Allegro's own 8-bit conversion, whose table is
// rebuilt (and briefly wrong) with every new mode. 8-bit is the fallback.
static int set_window_mode(int w, int h)
{
    for (int depth : {32, 8}) {
        set_color_depth(depth);
        int failed = set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0);
        // The game itself draws in 8 bits: makecol and create_bitmap follow this.
        set_color_depth(8);
        if (!failed)
            return 0;
    }
    return -1;
}

// The window's pixel value for each colour of the game's palette.
static void take_colours()
{
    PALETTE pal;
    get_palette(pal);
    int depth = bitmap_color_depth(screen);
    for (int i = 0; i < PAL_SIZE; i++)
        d.colour[i] = depth == 8 ? i : makecol_depth(depth, _rgb_scale_6[pal[i].r], _rgb_scale_6[pal[i].g],
                                                     _rgb_scale_6[pal[i].b]);
}

// Opens the window for the current mode and lays the picture out in it.
static int open_window()
{
    int w = PICTURE_W * d.window_scale;
    int h = PICTURE_H * d.window_scale;
    int scale = d.window_scale;
    if (d.fullscreen && get_desktop_resolution(&w, &h) == 0)
        scale = fitting_scale(w, h, 100);
    sys_prepare_window(d.fullscreen);
    if (set_window_mode(w, h) != 0)
        return -1;
    show_pointer();
    if (d.fullscreen)
        sys_enter_fullscreen(w, h);
    d.view = centred_view(SCREEN_W, SCREEN_H, scale);
    if (d.big)
        destroy_bitmap(d.big);
    d.big = nullptr;
    // A window that may lose its picture is sent the whole of it again from big.
    d.direct = sys_screen_writable() && sys_window_keeps_picture();
    if (!d.direct)
        d.big = create_bitmap_ex(bitmap_color_depth(screen), PICTURE_W * scale, PICTURE_H * scale);
    take_colours();
    int hz = get_refresh_rate();
    d.period = std::chrono::microseconds(1000000 / (hz > 0 ? hz : FALLBACK_HZ));
    clear_to_color(screen, d.colour[0]);
    d.all_changed = 1;
    return 0;
}

int open_display(const display_options &o, const display_hooks &hooks)
{
    d.hooks = hooks;
    int w = 0;
    int h = 0;
    d.window_scale = o.scale;
    if (!d.window_scale)
        d.window_scale = get_desktop_resolution(&w, &h) == 0 ? fitting_scale(w, h, DESKTOP_SHARE) : 1;
    d.fullscreen = o.fullscreen;
    // Windows opens no framed window larger than the screen: a scale asked for
    // that does not fit gives way to the largest that does.
    while (open_window() != 0) {
        if (d.fullscreen || d.window_scale == 1)
            return -1;
        d.window_scale--;
    }
    make_picture();
    d.shown = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
    d.has_window = 1;
    return 0;
}

void close_display()
{
    if (!d.has_window)
        return;
    free_picture();
    destroy_bitmap(d.shown);
    if (d.big)
        destroy_bitmap(d.big);
    d = display_state();
}

viewport window_view()
{
    return d.view;
}

// Switches between the window and full screen, keeping the window's scale. If
// the new mode cannot be had, the old one comes back.
static void switch_fullscreen()
{
    sys_save_focus();
    d.fullscreen = !d.fullscreen;
    int switched = open_window() == 0;
    if (!switched) {
        d.fullscreen = !d.fullscreen;
        open_window();
    }
    // Allegro's Windows drivers pause the game in the background again with
    // every new mode, and forget the focus callbacks.
    d.hooks.after_new_mode();
    sys_restore_focus(d.hooks.in_background);
    if (switched)
        d.hooks.after_switch(d.fullscreen);
}

// Writes row y of shown, columns [x0, x0 + w), into the bitmap to, whose
// (left, top) is the picture's corner: each pixel a scale x scale square of its
// window colour.
template <typename Pixel>
static void enlarge_row(BITMAP *to, int left, int top, int y, int x0, int w)
{
    int s = d.view.scale;
    Pixel *first = reinterpret_cast<Pixel *>(to->line[top + y * s]) + left + x0 * s;
    const unsigned char *from = d.shown->line[y] + x0;
    for (int x = 0; x < w; x++) {
        Pixel c = static_cast<Pixel>(d.colour[from[x]]);
        for (int k = 0; k < s; k++)
            first[x * s + k] = c;
    }
    for (int r = 1; r < s; r++)
        std::memcpy(reinterpret_cast<Pixel *>(to->line[top + y * s + r]) + left + x0 * s, first,
                    w * s * sizeof(Pixel));
}

// Copies the area a of what the window is to show into shown and on to the
// window: enlarged straight into the screen's rows where the platform allows,
// else into big and blitted from there.
static void send_area(const area &a)
{
    int s = d.view.scale;
    int w = a.x1 - a.x0;
    BITMAP *to = d.direct ? screen : d.big;
    int left = d.direct ? d.view.left : 0;
    int top = d.direct ? d.view.top : 0;
    for (int y = a.y0; y < a.y1; y++) {
        std::memcpy(d.shown->line[y] + a.x0, picture_to_show()->line[y] + a.x0, w);
        if (bitmap_color_depth(to) == 8)
            enlarge_row<uint8_t>(to, left, top, y, a.x0, w);
        else
            enlarge_row<uint32_t>(to, left, top, y, a.x0, w);
    }
    int x = d.view.left + a.x0 * s;
    int y = d.view.top + a.y0 * s;
    if (d.direct)
        sys_send_screen_area(x, y, w * s, (a.y1 - a.y0) * s);
    else
        blit(d.big, screen, a.x0 * s, a.y0 * s, x, y, w * s, (a.y1 - a.y0) * s);
}

// Where the window may have lost what it shows, copies the whole enlarged
// picture to it again now and then (big always holds what the window shows).
static void refresh_lost_picture()
{
    clock_type::time_point now = clock_type::now();
    if (!d.big || sys_window_keeps_picture() || now - d.last_whole < WHOLE_PICTURE_PERIOD)
        return;
    blit(d.big, screen, 0, 0, d.view.left, d.view.top, d.big->w, d.big->h);
    d.last_whole = now;
}

void show_picture()
{
    if (!d.has_window)
        return;
    if (switch_asked.exchange(0))
        switch_fullscreen();
    prepare_picture_to_show();
    // After a new window mode shown holds the old picture, not the window's.
    if (d.all_changed) {
        send_area({0, 0, PICTURE_W, PICTURE_H});
    } else {
        BITMAP *want = picture_to_show();
        for (const area &a : changed_areas(want->line, d.shown->line, PICTURE_W, PICTURE_H, JOIN_GAP, BAND_ROWS))
            send_area(a);
    }
    d.all_changed = 0;
    refresh_lost_picture();
    d.last_shown = clock_type::now();
}

void show_frame()
{
    if (!d.has_window)
        return;
    if (switch_asked.load() || clock_type::now() - d.last_shown >= d.period)
        show_picture();
}

void show_pointer()
{
    // Before the mouse is installed there is no pointer to show yet.
    if (!mouse_driver)
        return;
    enable_hardware_cursor();
    show_mouse(screen);
}

// Asks for a switch between the window and full screen; it happens at the
// next show_picture or show_frame. Safe on Allegro's input thread, whose
// keyboard callback wakes the waiting loop right after.
static void request_fullscreen_switch()
{
    switch_asked.store(1);
}

void display_key(int scancode)
{
    // Auto-repeat sends presses without releases: one switch per press.
    static int f11_down = 0;
    static int enter_down = 0;
    int released = scancode & 0x80;
    int code = scancode & 0x7f;
    if (code == KEY_F11) {
        if (!released && !f11_down)
            request_fullscreen_switch();
        f11_down = !released;
    } else if (code == KEY_ENTER) {
        if (!released && !enter_down && (key[KEY_ALT] || key[KEY_ALTGR]))
            request_fullscreen_switch();
        enter_down = !released;
    }
}

// The desktop's window always has a keyboard for the codes' letters.
void offer_code_entry(int)
{
}
