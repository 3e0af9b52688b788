// The picture every screen draws into, the paused view of it, and the pointer
// mapped back into it: the same for every kind of window.
#include <chrono>
#include <string>

#include "display/display.h"
#include "display/highlightview.h"
#include "display/noteview.h"
#include "display/pauseview.h"
#include "display/picture.h"
#include "display/recordview.h"

using note_clock = std::chrono::steady_clock;

// How long the sound's note stays on the window.
static const auto NOTE_SHOWN = std::chrono::milliseconds(1000);

static BITMAP *picture = nullptr;
static BITMAP *paused = nullptr;  // while the game is paused, the window shows this
static BITMAP *highlighted = nullptr;  // while a menu entry is highlighted, this
static BITMAP *recorded = nullptr;  // while the records show, this
static BITMAP *noted = nullptr;  // while a note shows, the window shows this over the rest
static BITMAP *replayed = nullptr;  // while a replay is watched, this: the picture and its line
static FONT *replay_font = nullptr;
static std::string replay_words;
static const char *note_words = "";
static note_clock::time_point note_until;

void make_picture()
{
    picture = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
    clear_bitmap(picture);
}

// The note's view goes.
static void end_note()
{
    if (noted)
        destroy_bitmap(noted);
    noted = nullptr;
}

void free_picture()
{
    end_paused();
    end_highlight();
    end_records_view();
    end_replay_line();
    end_note();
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

// What the window shows under the note. A replay may be watched over a
// paused game (one asked for from outside the screens), and shows.
static BITMAP *view_under_note()
{
    if (replayed)
        return replayed;
    if (paused)
        return paused;
    if (recorded)
        return recorded;
    return highlighted ? highlighted : picture;
}

void prepare_picture_to_show()
{
    if (replayed)
        draw_records_view(picture, replay_font, {replay_words}, 0, replayed);
    if (!noted)
        return;
    if (note_clock::now() >= note_until)
        end_note();
    else
        draw_note_view(view_under_note(), note_words, noted);
}

BITMAP *picture_to_show()
{
    return noted ? noted : view_under_note();
}

void show_sound_note(int muted)
{
    if (!picture)
        return;
    if (!noted)
        noted = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
    note_words = muted ? "SOUND OFF" : "SOUND ON";
    note_until = note_clock::now() + NOTE_SHOWN;
    draw_note_view(view_under_note(), note_words, noted);
}

void show_records_view(FONT *f, const std::vector<std::string> &lines, int whole)
{
    if (!picture)
        return;
    if (!recorded)
        recorded = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
    draw_records_view(picture, f, lines, whole, recorded);
}

void end_records_view()
{
    if (recorded)
        destroy_bitmap(recorded);
    recorded = nullptr;
}

void show_replay_line(FONT *f, const std::string &line)
{
    if (!picture)
        return;
    if (!replayed)
        replayed = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
    replay_font = f;
    replay_words = line;
}

void end_replay_line()
{
    if (replayed)
        destroy_bitmap(replayed);
    replayed = nullptr;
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
