/*
 * Builds a framed copy of a picture, copying first because the blit overwrites out.
 */
#include "display/highlightview.h"

static const int WHITE = 15;

void draw_highlight_view(BITMAP *picture, int l, int t, int r, int b, BITMAP *out)
{
    blit(picture, out, 0, 0, 0, 0, picture->w, picture->h);
    rect(out, l, t, r, b, WHITE);
    rect(out, l - 1, t - 1, r + 1, b + 1, WHITE);
}
