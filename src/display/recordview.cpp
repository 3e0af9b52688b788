#include "display/recordview.h"

#include <algorithm>

static const int WHITE = 15;
static const int BLACK = 0;
// The box's bottom, the room around its words, and the rows' spacing, in
// picture pixels. At the bottom, the box stays clear of the line's start (y
// 240) and the way it sets off (up), and of the level code (y 280 to 296).
static const int BOX_BOTTOM = 471;
static const int PADDING = 6;
static const int ROW_GAP = 4;
static const int TABLE_TOP = 8;
static const int TABLE_ROW = 18;

// The widest of the lines in f, in pixels.
static int widest(FONT *f, const std::vector<std::string> &lines)
{
    int w = 0;
    for (const std::string &l : lines)
        w = std::max(w, text_length(f, l.c_str()));
    return w;
}

// The lines in a framed box at the bottom, centred.
static void draw_box(BITMAP *out, FONT *f, const std::vector<std::string> &lines)
{
    int row = text_height(f) + ROW_GAP;
    int w = widest(f, lines) + 2 * PADDING;
    int h = static_cast<int>(lines.size()) * row - ROW_GAP + 2 * PADDING;
    int left = (out->w - w) / 2;
    int top = BOX_BOTTOM - h;
    rectfill(out, left, top, left + w, BOX_BOTTOM, BLACK);
    rect(out, left, top, left + w, BOX_BOTTOM, WHITE);
    for (size_t i = 0; i < lines.size(); i++)
        textout_centre_ex(out, f, lines[i].c_str(), out->w / 2, top + PADDING + static_cast<int>(i) * row + 1, WHITE,
                          -1);
}

// The lines as a table over black: one column start for all, so that rows line up.
static void draw_table(BITMAP *out, FONT *f, const std::vector<std::string> &lines)
{
    clear_to_color(out, BLACK);
    int left = std::max(0, (out->w - widest(f, lines)) / 2);
    for (size_t i = 0; i < lines.size(); i++) {
        int y = TABLE_TOP + static_cast<int>(i) * TABLE_ROW;
        if (y + text_height(f) > out->h)
            break;
        textout_ex(out, f, lines[i].c_str(), left, y, WHITE, -1);
    }
}

void draw_records_view(BITMAP *picture, FONT *f, const std::vector<std::string> &lines, int whole, BITMAP *out)
{
    if (whole) {
        draw_table(out, f, lines);
        return;
    }
    blit(picture, out, 0, 0, 0, 0, picture->w, picture->h);
    if (!lines.empty())
        draw_box(out, f, lines);
}
