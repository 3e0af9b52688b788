/*
 * Renders the paused view through a colour table built anew on each call, so it follows the
 * current palette.
 */
#include "display/pauseview.h"

static const int WHITE = 15;
static const int TITLE_Y = 210;
static const int HINT_Y = 240;

// For each colour of the palette, the palette's nearest colour at half its brightness.
static void dim_table(unsigned char table[PAL_SIZE])
{
    PALETTE pal;
    get_palette(pal);
    for (int i = 0; i < PAL_SIZE; i++)
        table[i] = static_cast<unsigned char>(bestfit_color(pal, pal[i].r / 2, pal[i].g / 2, pal[i].b / 2));
}

void draw_pause_view(BITMAP *picture, FONT *f, BITMAP *out)
{
    // Searching once per colour leaves just a lookup for each pixel.
    unsigned char dim[PAL_SIZE];
    dim_table(dim);
    for (int y = 0; y < picture->h; y++)
        for (int x = 0; x < picture->w; x++)
            out->line[y][x] = dim[picture->line[y][x]];
    // The words come after the dimming, which would otherwise overwrite them.
    textout_centre_ex(out, f, "PAUSED", picture->w / 2, TITLE_Y, WHITE, -1);
    textout_centre_ex(out, f, "PRESS AN ARROW KEY", picture->w / 2, HINT_Y, WHITE, -1);
}
