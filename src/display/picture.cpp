// The picture every screen draws into, the paused view of it, and the pointer
// mapped back into it: the same for every kind of window.
#include "display/display.h"
#include "display/highlightview.h"
#include "display/pauseview.h"
#include "display/picture.h"

static BITMAP *picture = nullptr;
static BITMAP *paused = nullptr;  // while the game is paused, the window shows this
static BITMAP *highlighted = nullptr;  // while a menu entry is highlighted, this

void make_picture()
{
    picture = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
    clear_bitmap(picture);
}

void free_picture()
{
    end_paused();
    end_highlight();
    if (picture)
        destroy_bitmap(picture);
    picture = nullptr;
}

BITMAP *game_picture()
{
    return picture;
}

void attach_picture(BITMAP *pic)
{
    picture = pic;
}

BITMAP *picture_to_show()
{
    if (paused)
        return paused;
    return highlighted ? highlighted : picture;
}

void show_paused(FONT *f)
{
    if (!paused)
        paused = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
    draw_pause_view(picture, f, paused);
    show_picture();
}

void end_paused()
{
    if (paused)
        destroy_bitmap(paused);
    paused = nullptr;
}

void show_highlight(int l, int t, int r, int b)
{
    if (!highlighted)
        highlighted = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
    draw_highlight_view(picture, l, t, r, b, highlighted);
}

void end_highlight()
{
    if (highlighted)
        destroy_bitmap(highlighted);
    highlighted = nullptr;
}

int pointer_x()
{
    viewport v = window_view();
    return to_picture(mouse_x, v.left, v.scale, PICTURE_W);
}

int pointer_y()
{
    viewport v = window_view();
    return to_picture(mouse_y, v.top, v.scale, PICTURE_H);
}
