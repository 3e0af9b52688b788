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

// The picture is compared with what the window shows in tiles of this size;
// changed tiles next to each other in a band go to the window in one copy.
const int TILE_W = 32;
const int TILE_H = 16;
const int TILES_X = PICTURE_W / TILE_W;
const int FALLBACK_HZ = 60;
// A window fits the desktop with room left for panels and its frame.
const int DESKTOP_SHARE = 90;
// How often a window that may lose what it shows is sent the whole picture again.
const auto WHOLE_PICTURE_PERIOD = std::chrono::milliseconds(250);

struct display_state {
    BITMAP *shown = nullptr;    // the picture as the window shows it now
    BITMAP *big = nullptr;      // shown, enlarged, in the window's colours: the source of copies
    unsigned colour[PAL_SIZE] = {};  // the window's pixel for each colour of the picture
    int window_scale = 1;       // the scale of the window out of full screen
    int fullscreen = 0;
    int has_window = 0;
    int all_changed = 1;        // the window must be redrawn whole
    viewport view = {1, 0, 0};
    display_hooks hooks = {nullptr, nullptr};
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
    if (open_window() != 0) {
        d.fullscreen = !d.fullscreen;
        open_window();
    }
    // Allegro's Windows drivers pause the game in the background again with
    // every new mode, and forget the focus callbacks.
    d.hooks.after_new_mode();
    sys_restore_focus(d.hooks.in_background);
}

// Writes row y of shown, columns [x0, x0 + w), into big: each pixel a
// scale x scale square of its window colour.
template <typename Pixel>
static void enlarge_row(int y, int x0, int w)
{
    int s = d.view.scale;
    Pixel *first = reinterpret_cast<Pixel *>(d.big->line[y * s]) + x0 * s;
    for (int x = 0; x < w; x++) {
        Pixel c = static_cast<Pixel>(d.colour[d.shown->line[y][x0 + x]]);
        for (int k = 0; k < s; k++)
            first[x * s + k] = c;
    }
    for (int r = 1; r < s; r++)
        std::memcpy(reinterpret_cast<Pixel *>(d.big->line[y * s + r]) + x0 * s, first, w * s * sizeof(Pixel));
}

// Copies columns [x0, x1) of rows [y0, y1) of what the window is to show into
// shown and on to the window.
static void send_block(int x0, int x1, int y0, int y1)
{
    int s = d.view.scale;
    int w = x1 - x0;
    for (int y = y0; y < y1; y++) {
        std::memcpy(d.shown->line[y] + x0, picture_to_show()->line[y] + x0, w);
        if (bitmap_color_depth(d.big) == 8)
            enlarge_row<uint8_t>(y, x0, w);
        else
            enlarge_row<uint32_t>(y, x0, w);
    }
    blit(d.big, screen, x0 * s, y0 * s, d.view.left + x0 * s, d.view.top + y0 * s, w * s, (y1 - y0) * s);
}

// Sends the part of the block [x0, x1) x [y0, y1) that differs from what the
// window shows: a ball that moved a few pixels changes a crescent, not its tiles.
static void send_changed(int x0, int x1, int y0, int y1)
{
    // After a new window mode shown holds the old picture, not the window's.
    if (d.all_changed) {
        send_block(x0, x1, y0, y1);
        return;
    }
    int left = x1;
    int right = x0;
    int top = y1;
    int bottom = y0;
    for (int y = y0; y < y1; y++) {
        int l;
        int r;
        changed_span(picture_to_show()->line[y], d.shown->line[y], x0, x1, l, r);
        if (l == x1)
            continue;
        left = std::min(left, l);
        right = std::max(right, r);
        top = std::min(top, y);
        bottom = y + 1;
    }
    send_block(left, right, top, bottom);
}

static int tile_changed(int tx, int y0)
{
    if (d.all_changed)
        return 1;
    for (int y = y0; y < y0 + TILE_H; y++)
        if (std::memcmp(picture_to_show()->line[y] + tx * TILE_W, d.shown->line[y] + tx * TILE_W, TILE_W) != 0)
            return 1;
    return 0;
}

// Where the window may have lost what it shows, copies the whole enlarged
// picture to it again now and then (big always holds what the window shows).
static void refresh_lost_picture()
{
    clock_type::time_point now = clock_type::now();
    if (sys_window_keeps_picture() || now - d.last_whole < WHOLE_PICTURE_PERIOD)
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
    for (int y0 = 0; y0 < PICTURE_H; y0 += TILE_H) {
        int tx = 0;
        while (tx < TILES_X) {
            if (!tile_changed(tx, y0)) {
                tx++;
                continue;
            }
            int end = tx + 1;
            while (end < TILES_X && tile_changed(end, y0))
                end++;
            send_changed(tx * TILE_W, end * TILE_W, y0, y0 + TILE_H);
            tx = end;
        }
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
