/*
 * Composes a note over a fresh copy of the picture, sizing its box from the words.
 */
#include "display/noteview.h"

static const int WHITE = 15;
static const int BLACK = 0;
// The box's corner and the room around the words, in picture pixels.
static const int NOTE_LEFT = 8;
static const int NOTE_BOTTOM = 471;
static const int PADDING = 4;

void draw_note_view(BITMAP *picture, const char *words, BITMAP *out)
{
    blit(picture, out, 0, 0, 0, 0, picture->w, picture->h);
    int w = text_length(font, words) + 2 * PADDING;
    int h = text_height(font) + 2 * PADDING;
    // The box grows upwards from its fixed bottom edge: text 8 high gives h 16 and top 455.
    int top = NOTE_BOTTOM - h;
    rectfill(out, NOTE_LEFT, top, NOTE_LEFT + w, NOTE_BOTTOM, BLACK);
    rect(out, NOTE_LEFT, top, NOTE_LEFT + w, NOTE_BOTTOM, WHITE);
    textout_ex(out, font, words, NOTE_LEFT + PADDING + 1, top + PADDING + 1, WHITE, -1);
}
