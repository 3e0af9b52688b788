// drawart: draws every picture and the font that catchline loads into the folder
// given first on the command line (default "art"), the desktop icon, as PNG
// files of 32 to 256 pixels, into the folder given second (default "desktop"),
// and the web page's icons for a home screen into the folder given third
// (default "web").
//
// Everything is drawn with palette indices of Allegro's default palette and saved
// as 8-bit files, so the game, which never sets a palette, reads back exactly these
// indices: 16 is the open floor (makecol(0, 0, 0)) and 32 the blue of the balls.
// The drawing is deterministic; the committed art must equal a fresh run.
#include <allegro.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Default-palette indices.
enum {
    FLOOR = 16,      // makecol(0, 0, 0)
    BLUE = 32,       // makecol(0, 0, 255): never in a level picture
    GREEN = 48,      // makecol(0, 255, 0)
    WHITE = 15,
    GREY = 7,
    DARK_GREY = 8,
    SHADOW = 17,
    YELLOW = 44,
    ORANGE = 42,
    RED = 40,
    GLYPH_BOX = 255, // bounds of the glyph boxes in a font picture
};

// ---------------------------------------------------------------------------
// Letters: 5x7 patterns, used both for the font and for the big menu lettering.

struct pattern {
    // Each row is read as five characters from left to right, and the seven rows run from top to
    // bottom. A '#' is a dot and any other character is a gap. The drawing loops index
    // rows[0..6][0..4] without a length check, so a new entry needs all seven rows at full width.
    char ch;
    const char *rows[7];
};

// The letters are upper case only. A lower-case character finds no pattern and leaves a blank of
// normal width in the lettering.
const pattern letters[] = {
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'\'', {"..#..", "..#..", ".....", ".....", ".....", ".....", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {',', {".....", ".....", ".....", ".....", "..##.", "..#..", ".#..."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
};

const pattern *find_pattern(char ch)
{
    for (const pattern &p : letters)
        if (p.ch == ch)
            return &p;
    return nullptr;  // space, and characters the game never writes: left blank
}

// Big lettering: each pattern dot becomes a scale x scale square; a letter
// advances 6 * scale.
int big_width(const char *text, int scale)
{
    // The last letter's gap of one scale unit is taken off, so centring uses the visible width:
    // "PLAY" at scale 4 is 4 * 24 - 4 = 92 pixels. A space still counts as a full letter.
    return static_cast<int>(std::strlen(text)) * 6 * scale - scale;
}

void big_text(BITMAP *bmp, const char *text, int x, int y, int scale, int color)
{
    // The advance sits in the loop header so that it also runs after the continue below. A space
    // therefore moves x on by 6 * scale without drawing.
    for (const char *c = text; *c; c++, x += 6 * scale) {
        const pattern *p = find_pattern(*c);
        if (!p)
            continue;
        for (int row = 0; row < 7; row++)
            for (int col = 0; col < 5; col++)
                if (p->rows[row][col] == '#')
                    rectfill(bmp, x + col * scale, y + row * scale, x + (col + 1) * scale - 1,
                             y + (row + 1) * scale - 1, color);
    }
}

void big_text_shadowed(BITMAP *bmp, const char *text, int x, int y, int scale, int color, int shade)
{
    // The shadow offset grows with the lettering: 1 pixel up to scale 2, 3 pixels at scale 4, 4
    // pixels at scale 6.
    int drop = scale > 2 ? scale / 2 + 1 : 1;
    // The shadow goes first, so the lettering covers it where the two overlap.
    big_text(bmp, text, x + drop, y + drop, scale, shade);
    big_text(bmp, text, x, y, scale, color);
}

// ---------------------------------------------------------------------------
// The font: one row of glyph boxes from ' ' to 'Z', bounded by index 255.
// A glyph is its 5x7 pattern doubled (10x14) with two columns and two rows of
// spacing: 12x16, so a 32-letter help line is 384 pixels wide.

const int GLYPH_W = 12;
const int GLYPH_H = 16;
const int FIRST_CHAR = ' ';
const int LAST_CHAR = 'Z';
const int GLYPH_INK = 1;  // the only value besides 0 and 255: a monochrome font

// Returns a new bitmap that the caller must destroy; main hands it to save, which does so. ' ' to
// 'Z' makes 59 boxes, so the picture is 1 + 59 * 13 = 768 pixels wide and 18 high.
BITMAP *draw_font()
{
    int count = LAST_CHAR - FIRST_CHAR + 1;
    BITMAP *bmp = create_bitmap(1 + count * (GLYPH_W + 1), GLYPH_H + 2);
    // The whole picture starts as boundary colour and the boxes are cut out of it. What remains is
    // a one-pixel line around each glyph, shared between neighbours.
    clear_to_color(bmp, GLYPH_BOX);
    for (int i = 0; i < count; i++) {
        int x0 = 1 + i * (GLYPH_W + 1);
        // Index 0 fills the 12x16 box. The doubled pattern then covers columns x0 + 1 to x0 + 10
        // and rows 2 to 15, which leaves one blank pixel on each side.
        rectfill(bmp, x0, 1, x0 + GLYPH_W - 1, GLYPH_H, 0);
        const pattern *p = find_pattern(static_cast<char>(FIRST_CHAR + i));
        if (p)
            for (int row = 0; row < 7; row++)
                for (int col = 0; col < 5; col++)
                    if (p->rows[row][col] == '#')
                        rectfill(bmp, x0 + 1 + col * 2, 2 + row * 2, x0 + 2 + col * 2, 3 + row * 2,
                                 GLYPH_INK);
    }
    return bmp;
}

// ---------------------------------------------------------------------------
// Press-sheet menus.

struct button {
    // The order is left, right, top, bottom, not the x0, y0, x1, y1 order of Allegro's rectangle
    // calls. PLAY spans x 25 to 165 and y 121 to 198.
    int l, r, t, b;       // the game's hotspot bounds; the button lies strictly inside
    const char *label;
    const char *caption;  // small second line, or nullptr
    // Palette indices. light and dark are the two bevel colours and trade places when the button
    // is held; dark is also the shadow behind the label.
    int face, light, dark;
};

// A deterministic stream of numbers for scattered decoration.
struct lcg {
    unsigned state;
    // Returns 0 to n - 1; n must be positive, because it is the divisor.
    int next(int n)
    {
        // Unsigned arithmetic wraps by definition, so the sequence depends on the seed alone. A
        // signed state would overflow, which is undefined.
        state = state * 1103515245u + 12345u;
        // The upper 16 bits are used because the low bits of a generator with a power-of-two
        // modulus repeat after very short cycles.
        return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
    }
};

void starfield(BITMAP *bmp, unsigned seed)
{
    lcg r{seed};
    for (int i = 0; i < 220; i++) {
        // Each number is drawn in its own statement. As arguments of one call their evaluation
        // order would be unspecified, and the picture could differ between compilers.
        int x = r.next(640);
        int y = r.next(480);
        int shade = 19 + r.next(10);
        putpixel(bmp, x, y, shade);
        // About one star in eight gets a pixel to the right and one below. At the right or bottom
        // edge putpixel clips them.
        if (r.next(8) == 0) {
            putpixel(bmp, x + 1, y, shade);
            putpixel(bmp, x, y + 1, shade);
        }
    }
}

// A rainbow trail like the one the player's line leaves.
void trail(BITMAP *bmp, const int *pts, int count, int thick = 2)
{
    // The hues are stepped through in this order, three pixels of travel each, and start again
    // after 27 steps.
    static const int hues[] = {40, 42, 44, 46, 48, 50, 52, 36, 38};
    int k = 0;
    // pts holds count x, y pairs, so nine points give eight segments. With fewer than two points
    // nothing is drawn.
    for (int i = 0; i + 3 < count * 2; i += 2) {
        int x0 = pts[i], y0 = pts[i + 1], x1 = pts[i + 2], y1 = pts[i + 3];
        // The step count comes from the x distance, or from the y distance when x does not change.
        // A segment must therefore be horizontal, vertical or at exactly 45 degrees to end on its
        // second point.
        int steps = x1 != x0 ? (x1 > x0 ? x1 - x0 : x0 - x1) : (y1 > y0 ? y1 - y0 : y0 - y1);
        int dx = (x1 > x0) - (x1 < x0), dy = (y1 > y0) - (y1 < y0);
        // k is not reset between segments, so the colour bands run on around the corners.
        for (int s = 0; s <= steps; s++, k++) {
            int c = hues[(k / 3) % 9];
            rectfill(bmp, x0 + dx * s, y0 + dy * s, x0 + dx * s + thick - 1, y0 + dy * s + thick - 1, c);
        }
    }
}

void shiny_ball(BITMAP *bmp, int x, int y, int r, int color, int glint)
{
    circlefill(bmp, x, y, r, color);
    // The highlight scales with the ball by integer division: radius 22 puts a glint of radius 5
    // at 7 pixels left of and above the centre.
    circlefill(bmp, x - r / 3, y - r / 3, r / 4, glint);
}

void draw_button(BITMAP *bmp, const button &b, int pressed)
{
    // The inset of 3 keeps the drawing inside the hotspot. PLAY becomes x 28 to 162 and y 124 to
    // 195.
    int x0 = b.l + 3, y0 = b.t + 3, x1 = b.r - 3, y1 = b.b - 3;
    int top = pressed ? b.dark : b.light;
    int bottom = pressed ? b.light : b.dark;
    // An idle button stops 2 pixels short at the right and bottom, where this shadow shows. A held
    // one fills that strip itself and has no shadow.
    if (!pressed)
        rectfill(bmp, x0 + 2, y0 + 2, x1, y1, SHADOW);
    rectfill(bmp, x0, y0, x1 - (pressed ? 0 : 2), y1 - (pressed ? 0 : 2), pressed ? b.light : b.face);
    int ex = x1 - (pressed ? 0 : 2), ey = y1 - (pressed ? 0 : 2);
    // Three nested outlines make the bevel. The bottom and right lines come second in each pass,
    // so they own the corners they share with the top and left lines.
    for (int i = 0; i < 3; i++) {
        hline(bmp, x0 + i, y0 + i, ex - i, top);
        vline(bmp, x0 + i, y0 + i, ey - i, top);
        hline(bmp, x0 + i, ey - i, ex - i, bottom);
        vline(bmp, ex - i, y0 + i, ey - i, bottom);
    }
    // The label keeps 14 pixels in total free across and down, which covers the bevel on both
    // sides and some air.
    int w = ex - x0 - 14, h = ey - y0 - 14;
    // A caption takes 14 pixels, seven rows at scale 2, plus a 4-pixel gap under the label.
    int cap_h = b.caption ? 14 + 4 : 0;
    int scale = 4;
    // Takes the largest scale from 4 down that fits both ways. Idle EASY has w = 107 and h = 42:
    // scale 4 needs 28 + 18 = 46 rows, so it drops to 3, which needs 39. Scale 1 is used even if
    // the label does not fit.
    while (scale > 1 && (big_width(b.label, scale) > w || 7 * scale + cap_h > h))
        scale--;
    int block = 7 * scale + cap_h;
    // The lettering of a held button moves 2 pixels right and down, so that it seems to sink with
    // the face.
    int shift = pressed ? 2 : 0;
    int ty = y0 + (ey - y0 - block) / 2 + shift;
    int tx = x0 + (ex - x0 - big_width(b.label, scale)) / 2 + shift;
    big_text_shadowed(bmp, b.label, tx, ty, scale, WHITE, b.dark);
    if (b.caption) {
        int cx = x0 + (ex - x0 - big_width(b.caption, 2)) / 2 + shift;
        // A held button has its face filled with light, so a caption in light would vanish there;
        // it switches to dark.
        big_text(bmp, b.caption, cx, ty + 7 * scale + 4, 2, pressed ? b.dark : b.light);
    }
}

using backdrop_fn = void (*)(BITMAP *);

// Four quadrants: idle, then each button held in turn.
BITMAP *press_sheet(backdrop_fn backdrop, const button *buttons)
{
    BITMAP *sheet = create_bitmap(1280, 960);
    for (int q = 0; q < 4; q++) {
        // The sub-bitmap shares the sheet's pixels, so the drawing code can work in 0..639 by
        // 0..479 coordinates while the result lands in quadrant q. Quadrant 3 starts at (640,
        // 480).
        BITMAP *quad = create_sub_bitmap(sheet, (q % 2) * 640, (q / 2) * 480, 640, 480);
        // The backdrop is drawn anew in each quadrant. Its fixed seeds make the four copies
        // identical, so the quadrants differ in the buttons alone.
        backdrop(quad);
        for (int k = 0; k < 3; k++)
            draw_button(quad, buttons[k], q == k + 1);
        // This frees the sub-bitmap and not the pixels, which belong to the sheet. It must happen
        // before the sheet itself is destroyed.
        destroy_bitmap(quad);
    }
    return sheet;
}

void frame_border(BITMAP *bmp, int color)
{
    // Three nested outlines make a border 3 pixels thick. The limits are fixed for a 640x480
    // bitmap or quadrant.
    for (int i = 0; i < 3; i++)
        rect(bmp, i, i, 639 - i, 479 - i, color);
}

void main_backdrop(BITMAP *bmp)
{
    clear_to_color(bmp, FLOOR);
    starfield(bmp, 7);
    frame_border(bmp, 104);
    static const int path[] = {20, 470, 20, 440, 250, 440, 250, 300, 330, 300, 330, 380,
                               470, 380, 470, 330, 560, 330};
    // The count is in points, not numbers: 18 numbers are 9 points. It has to change together with
    // the array.
    trail(bmp, path, 9);
    big_text_shadowed(bmp, "CATCHLINE", 296, 196, 6, YELLOW, RED);
    big_text(bmp, "COLLECT THE BLUE BALLS", 318, 262, 2, 29);
    shiny_ball(bmp, 600, 300, 22, BLUE, 80);
    shiny_ball(bmp, 380, 420, 18, BLUE, 80);
    shiny_ball(bmp, 560, 430, 26, BLUE, 80);
    shiny_ball(bmp, 470, 250 + 150, 15, GREEN, 96);
    big_text(bmp, "ARROW KEYS STEER", 30, 30, 2, 27);
    big_text(bmp, "ESCAPE LEAVES", 30, 52, 2, 27);
}

// The order matters: button k is the one shown held in quadrant k + 1, so PLAY is held at the top
// right, HELP at the bottom left and QUIT at the bottom right.
const button main_buttons[3] = {
    {25, 165, 121, 198, "PLAY", nullptr, 120, 48, 192},
    {108, 282, 335, 416, "HELP", nullptr, 126, 53, 198},
    {427, 610, 15, 103, "QUIT", nullptr, 112, 40, 184},
};

void difi_backdrop(BITMAP *bmp)
{
    clear_to_color(bmp, FLOOR);
    starfield(bmp, 11);
    frame_border(bmp, 104);
    // Centred by taking half the width off 320: 17 characters at scale 4 are 404 pixels wide, so
    // the heading starts at x = 118.
    big_text_shadowed(bmp, "SELECT DIFFICULTY", 320 - big_width("SELECT DIFFICULTY", 4) / 2, 50, 4,
                      YELLOW, RED);
    static const int path[] = {30, 300, 200, 300, 200, 420, 380, 420, 380, 450};
    trail(bmp, path, 5);
    big_text(bmp, "MORE BALLS, LESS TIME TO THINK", 320 - big_width("MORE BALLS, LESS TIME TO THINK", 2) / 2,
             110, 2, 29);
    big_text(bmp, "ESCAPE: BACK TO THE MAIN MENU", 320 - big_width("ESCAPE: BACK TO THE MAIN MENU", 2) / 2,
             448, 2, 27);
    shiny_ball(bmp, 540, 220, 24, BLUE, 80);
    shiny_ball(bmp, 120, 380, 18, BLUE, 80);
    shiny_ball(bmp, 600, 170, 15, GREEN, 96);
}

// As with the main menu, the position in the array picks the quadrant in which a button is held.
// press_sheet reads exactly three entries.
const button difi_buttons[3] = {
    {37, 166, 175, 239, "EASY", "10 BALLS", 120, 48, 192},
    {252, 365, 257, 362, "NORMAL", "15 BALLS", 114, 43, 186},
    {419, 595, 338, 426, "HARD", "20 BALLS", 112, 40, 184},
};

// ---------------------------------------------------------------------------
// Level pictures: floor is index 16 everywhere the walls are not. The line starts
// at (320, 240) heading up, so a small square there is always floor.

void thick_line(BITMAP *bmp, int x0, int y0, int x1, int y1, int half, int color)
{
    // Draws the same line once for each offset in a square, which gives a stroke without holes at
    // any slope. half = 3 means 49 lines and a 7x7 brush.
    for (int dy = -half; dy <= half; dy++)
        for (int dx = -half; dx <= half; dx++)
            line(bmp, x0 + dx, y0 + dy, x1 + dx, y1 + dy, color);
}

// A ring of the given thickness around the start with a gap of 45 degrees centred
// on angle deg (0 right, 90 up). Rings are drawn from the outside in, each wiping
// what lies within it.
void ring_with_gap(BITMAP *bmp, int radius, int thick, int deg, int color)
{
    circlefill(bmp, 320, 240, radius + thick, color);
    // Painting the inside with floor turns the disc into a ring. It would also erase a smaller
    // ring drawn earlier.
    circlefill(bmp, 320, 240, radius, FLOOR);
    double a0 = (deg - 22.5) * M_PI / 180, a1 = (deg + 22.5) * M_PI / 180;
    // The far side of the triangle is a straight chord, nearer to the centre than its corners. At
    // radius 200 and thickness 6 the corners lie about 278 away and the chord about 257, still
    // beyond the ring's outer edge at 206.
    double far = (radius + thick) * 1.3 + 10;
    // Sine is subtracted because y grows downwards on the screen; that is what makes 90 degrees
    // point up.
    triangle(bmp, 320, 240, 320 + static_cast<int>(far * std::cos(a0)), 240 - static_cast<int>(far * std::sin(a0)),
             320 + static_cast<int>(far * std::cos(a1)), 240 - static_cast<int>(far * std::sin(a1)), FLOOR);
}

// A perfect maze on a grid of cells (cols x rows, each cell pixels wide) whose
// top-left corner is (ox, oy). Every cell is reachable from every other.
void maze(BITMAP *bmp, int ox, int oy, int cols, int rows, int cell, int thick, unsigned seed,
          int color)
{
    // Upper limit for both cols and rows, since the arrays are indexed without a check. The
    // largest maze drawn here is 19 by 14.
    const int MAXC = 40;
    bool seen[MAXC][MAXC] = {};
    bool open_right[MAXC][MAXC] = {}, open_down[MAXC][MAXC] = {};
    // A cell is marked seen when it is pushed and is not pushed again, so one entry per cell is
    // enough.
    int stack_x[MAXC * MAXC], stack_y[MAXC * MAXC];
    int sp = 0;
    lcg r{seed};
    // The cell that holds the line's start at (320, 240). In the wide maze this is column (320 -
    // 40) / 80 = 3, row 2. The grid must contain that point, or the indices below fall outside it.
    int sc = (320 - ox) / cell, sr = (240 - oy) / cell;
    stack_x[sp] = sc;
    stack_y[sp++] = sr;
    seen[sc][sr] = true;
    // Depth-first carving: the top of the stack is the current cell, and each pass either opens a
    // way to an unseen neighbour or steps back. It ends when the start cell has no unseen
    // neighbour left.
    while (sp > 0) {
        int cx = stack_x[sp - 1], cy = stack_y[sp - 1];
        int nx[4], ny[4], k = 0;
        const int dxs[4] = {1, -1, 0, 0}, dys[4] = {0, 0, 1, -1};
        for (int d = 0; d < 4; d++) {
            int x = cx + dxs[d], y = cy + dys[d];
            if (x >= 0 && y >= 0 && x < cols && y < rows && !seen[x][y]) {
                nx[k] = x;
                ny[k++] = y;
            }
        }
        // Dead end: go back one cell and try its remaining neighbours.
        if (k == 0) {
            sp--;
            continue;
        }
        int pick = r.next(k);
        int x = nx[pick], y = ny[pick];
        // A wall is stored once, with the cell to its left or above it. Moving left from column 3
        // to 2 therefore sets open_right[2].
        if (x != cx)
            open_right[x < cx ? x : cx][cy] = true;
        else
            open_down[cx][y < cy ? y : cy] = true;
        seen[x][y] = true;
        stack_x[sp] = x;
        stack_y[sp++] = y;
    }
    // The start heads up: open the wall above the start cell.
    if (sr > 0)
        open_down[sc][sr - 1] = true;
    // Walls reach h pixels to both sides of the grid line, so thick = 6 gives 7 pixels and thick =
    // 4 gives 5.
    int h = thick / 2;
    rectfill(bmp, ox - h, oy - h, ox + cols * cell + h, oy + h, color);
    rectfill(bmp, ox - h, oy + rows * cell - h, ox + cols * cell + h, oy + rows * cell + h, color);
    rectfill(bmp, ox - h, oy - h, ox + h, oy + rows * cell + h, color);
    rectfill(bmp, ox + cols * cell - h, oy - h, ox + cols * cell + h, oy + rows * cell + h, color);
    for (int x = 0; x < cols; x++)
        for (int y = 0; y < rows; y++) {
            // The grid point at the cell's lower right corner; its right wall and its lower wall
            // both end there.
            int px = ox + (x + 1) * cell, py = oy + (y + 1) * cell;
            // The last column has no inner wall on its right, as the outer wall is already there.
            // The extra h at both ends makes walls meet without notches.
            if (x + 1 < cols && !open_right[x][y])
                rectfill(bmp, px - h, py - cell - h, px + h, py + h, color);
            if (y + 1 < rows && !open_down[x][y])
                rectfill(bmp, px - cell - h, py - h, px + h, py + h, color);
        }
    // Doors in the outer wall so the open margin is part of the level too.
    rectfill(bmp, ox + h + 1, oy - h, ox + cell - h - 1, oy + h, FLOOR);
    // The first door is in the top wall of the first column, this one in the bottom wall of the
    // last. In the wide maze it covers x 524 to 596; starting h + 1 from the grid line leaves the
    // side walls whole.
    rectfill(bmp, ox + cols * cell - cell + h + 1, oy + rows * cell - h, ox + cols * cell - h - 1,
             oy + rows * cell + h, FLOOR);
}

void level_bars(BITMAP *bmp, int)
{
    rectfill(bmp, 80, 120, 560, 127, 12);
    rectfill(bmp, 80, 352, 560, 359, 12);
}

void level_blocks(BITMAP *bmp, int)
{
    static const int blocks[][4] = {{100, 80, 200, 160}, {440, 80, 540, 160},
                                    {100, 320, 200, 400}, {440, 320, 540, 400}};
    for (const auto &b : blocks) {
        rectfill(bmp, b[0], b[1], b[2], b[3], 14);
        // The outline follows the fill, which would otherwise cover it.
        rect(bmp, b[0], b[1], b[2], b[3], 6);
    }
}

void level_cross(BITMAP *bmp, int)
{
    // The four arms stop short of the middle, leaving x 251 to 389 and y 171 to 309 open around
    // the start.
    rectfill(bmp, 40, 236, 250, 243, 13);
    rectfill(bmp, 390, 236, 600, 243, 13);
    rectfill(bmp, 316, 30, 323, 170, 13);
    rectfill(bmp, 316, 310, 323, 450, 13);
    rectfill(bmp, 120, 90, 200, 97, 5);
    rectfill(bmp, 440, 90, 520, 97, 5);
    rectfill(bmp, 120, 382, 200, 389, 5);
    rectfill(bmp, 440, 382, 520, 389, 5);
}

// Nested frames, each with two doors on opposite sides, turning a quarter each ring.
void level_frames(BITMAP *bmp, int)
{
    static const int inset[] = {40, 100, 160};
    for (int i = 0; i < 3; i++) {
        // The vertical inset is three quarters of the horizontal one plus 10, close to the
        // screen's proportions: 40 gives y 40 to 439, and 100 gives y 85 to 394.
        int x0 = inset[i], y0 = inset[i] * 3 / 4 + 10, x1 = 639 - inset[i], y1 = 479 - y0;
        // The formula would give the innermost frame y 130 to 349. These values make it flatter
        // and centre it on y = 240.
        if (i == 2) {
            y0 = 150;
            y1 = 330;
        }
        for (int t = 0; t < 6; t++)
            rect(bmp, x0 + t, y0 + t, x1 - t, y1 - t, 64 + i * 2);
        int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        // Even frames have doors left and right, odd ones top and bottom. The doors are 6 pixels
        // deep, matching the six outlines above, and must be cut after them.
        if (i % 2 == 0) {
            rectfill(bmp, x0, my - 30, x0 + 5, my + 30, FLOOR);
            rectfill(bmp, x1 - 5, my - 30, x1, my + 30, FLOOR);
        } else {
            rectfill(bmp, mx - 30, y0, mx + 30, y0 + 5, FLOOR);
            rectfill(bmp, mx - 30, y1 - 5, mx + 30, y1, FLOOR);
        }
    }
}

void level_comb(BITMAP *bmp, int)
{
    static const int xs[] = {64, 144, 224, 416, 496, 576};
    for (int i = 0; i < 6; i++) {
        // Even bars hang from the top to y 330 and odd ones rise from the bottom to y 150. They
        // overlap in height, so crossing the screen means weaving up and down.
        if (i % 2 == 0)
            rectfill(bmp, xs[i], 0, xs[i] + 6, 330, ORANGE);
        else
            rectfill(bmp, xs[i], 150, xs[i] + 6, 479, ORANGE);
    }
    rectfill(bmp, 270, 80, 370, 86, 43);
    rectfill(bmp, 270, 400, 370, 406, 43);
}

void level_diagonals(BITMAP *bmp, int)
{
    thick_line(bmp, 40, 60, 220, 240, 3, 36);
    thick_line(bmp, 420, 240, 600, 420, 3, 36);
    thick_line(bmp, 600, 60, 460, 200, 3, 37);
    thick_line(bmp, 180, 280, 40, 420, 3, 37);
    thick_line(bmp, 250, 40, 390, 40, 3, 38);
    thick_line(bmp, 250, 440, 390, 440, 3, 38);
    thick_line(bmp, 240, 330, 300, 390, 3, 36);
    thick_line(bmp, 400, 90, 340, 150, 3, 36);
}

void level_chambers(BITMAP *bmp, int)
{
    const int c = 6;
    // Walls between a 3 x 3 grid of chambers, each with a door in its middle.
    rectfill(bmp, 210, 0, 216, 479, c);
    rectfill(bmp, 423, 0, 429, 479, c);
    rectfill(bmp, 0, 157, 639, 163, c);
    rectfill(bmp, 0, 317, 639, 323, c);
    static const int vdoors[][2] = {{213, 55}, {213, 240}, {213, 400}, {426, 80}, {426, 220}, {426, 420}};
    // Doors are given by their centre and cut after the walls are drawn. Three pixels to each side
    // match the wall thickness of 7 exactly, and 24 make an opening of 49.
    for (const auto &d : vdoors)
        rectfill(bmp, d[0] - 3, d[1] - 24, d[0] + 3, d[1] + 24, FLOOR);
    static const int hdoors[][2] = {{100, 160}, {320, 160}, {530, 160}, {80, 320}, {300, 320}, {560, 320}};
    for (const auto &d : hdoors)
        rectfill(bmp, d[0] - 24, d[1] - 3, d[0] + 24, d[1] + 3, FLOOR);
}

void level_rings(BITMAP *bmp, int)
{
    // The rings must stay in the order of falling radius, because each call clears its inside. The
    // gaps face left and slightly down, right and slightly up, and straight down.
    ring_with_gap(bmp, 200, 6, 200, 14);
    ring_with_gap(bmp, 140, 6, 20, 44);
    ring_with_gap(bmp, 80, 6, 270, 14);
}

void level_asteroids(BITMAP *bmp, int)
{
    lcg r{1234};
    int placed = 0;
    while (placed < 44) {
        int x = 20 + r.next(600), y = 20 + r.next(440), rad = 8 + r.next(14);
        // The clear zone is centred 20 pixels above the start at (320, 240), giving more room in
        // the direction the line first moves.
        int dx = x - 320, dy = y - 220;
        // A rejected position does not count towards the 44. With a radius of at most 21, a rock's
        // edge stays at least about 49 pixels from the zone's centre.
        if (dx * dx + dy * dy < 70 * 70)
            continue;
        circlefill(bmp, x, y, rad, 8);
        circle(bmp, x, y, rad, GREY);
        circlefill(bmp, x - rad / 3, y - rad / 3, rad / 4, 28);
        placed++;
    }
}

void level_zigzag(BITMAP *bmp, int)
{
    static const int ys[] = {60, 120, 180, 300, 360, 420};
    for (int i = 0; i < 6; i++) {
        // Even bars leave their gap at the right edge, odd ones at the left. The wider space
        // between y 186 and 300 holds the start.
        if (i % 2 == 0)
            rectfill(bmp, 0, ys[i], 560, ys[i] + 6, 4);
        else
            rectfill(bmp, 80, ys[i], 639, ys[i] + 6, 4);
    }
    rectfill(bmp, 120, 230, 200, 236, 12);
    rectfill(bmp, 440, 250, 520, 256, 12);
}

void level_maze_wide(BITMAP *bmp, int) { maze(bmp, 40, 40, 7, 5, 80, 6, 99, 13); }

void level_pillars(BITMAP *bmp, int)
{
    for (int y = 40; y < 480; y += 64)
        for (int x = 32 + ((y / 64) % 2) * 32; x < 640; x += 64) {
            // Every second row is shifted by 32, half the spacing. The clearing matters here: the
            // pillar at (320, 232) would otherwise cover the start.
            int dx = x - 320, dy = y - 220;
            if (dx * dx + dy * dy < 60 * 60)
                continue;
            circlefill(bmp, x, y, 13, 5);
            circlefill(bmp, x, y, 7, 13);
        }
}

// The grid spans x 20 to 620 and y 20 to 460, and the start lies in the centre of cell (7, 5).
// Changing the origin or cell size moves the start within its cell.
void level_maze_tight(BITMAP *bmp, int) { maze(bmp, 20, 20, 15, 11, 40, 4, 2024, 42); }

void level_finale(BITMAP *bmp, int)
{
    // Here the start lies on the line between rows 6 and 7, since 16 + 7 * 32 = 240. The wall that
    // maze opens above the start cell is the one that would run through it.
    maze(bmp, 16, 16, 19, 14, 32, 4, 777, 12);
    lcg r{55};
    for (int i = 0; i < 30; i++) {
        // These are cell centres, 16 + 16 plus whole cells, so a dot of radius 4 stays off the
        // walls. Skipped or repeated positions still use up a turn, so 30 is an upper limit.
        int x = 32 + r.next(19) * 32, y = 32 + r.next(14) * 32;
        if ((x - 320) * (x - 320) + (y - 240) * (y - 240) < 64 * 64)
            continue;
        circlefill(bmp, x, y, 4, 14);
    }
}

void level_open(BITMAP *, int) {}

using level_fn = void (*)(BITMAP *, int);

// Indexed by level number minus one. Adding a level means changing the array size and the loop
// bound in main as well.
const level_fn levels[15] = {
    level_open, level_bars, level_blocks, level_cross, level_frames,
    level_comb, level_diagonals, level_chambers, level_rings, level_asteroids,
    level_zigzag, level_maze_wide, level_pillars, level_maze_tight, level_finale,
};

BITMAP *draw_level(int number)
{
    BITMAP *bmp = create_bitmap(640, 480);
    clear_to_color(bmp, FLOOR);
    // number must be 1 to 15; it is not checked here.
    levels[number - 1](bmp, number);
    // The first level stays without a border, so its picture is plain floor. For the others the
    // border comes after the walls and covers any that reach the edge.
    if (number > 1)
        frame_border(bmp, DARK_GREY);
    // Done last so that no wall survives here. The area reaches 50 pixels above the start and 14
    // below it.
    rectfill(bmp, 306, 190, 334, 254, FLOOR);
    return bmp;
}

// The desktop icon at size x size pixels: a trail turning past a blue ball, the
// green one behind. Drawn on a 48-pixel grid scaled up, not stretched afterwards.
BITMAP *draw_icon(int size)
{
    // Integer scaling from the 48-pixel grid: 33 becomes 22 at size 32 and 176 at size 256.
    auto at = [size](int v) { return v * size / 48; };
    BITMAP *bmp = create_bitmap(size, size);
    clear_to_color(bmp, FLOOR);
    // 32 / 48 is 0, so the minimum keeps a border on the smallest icon; size 256 gets 5 pixels.
    for (int i = 0; i < std::max(1, size / 48); i++)
        rect(bmp, i, i, size - 1 - i, size - 1 - i, 104);
    static const int path48[] = {4, 44, 4, 30, 22, 30, 22, 12, 44, 12};
    int path[10];
    for (int i = 0; i < 10; i++)
        path[i] = at(path48[i]);
    // The minimum matters at size 32, where at(2) is 1.
    trail(bmp, path, 5, std::max(2, at(2)));
    shiny_ball(bmp, at(33), at(31), at(10), BLUE, 80);
    shiny_ball(bmp, at(12), at(14), at(6), GREEN, 96);
    return bmp;
}

// A phone may cut a maskable icon to any shape that holds the middle circle of
// two fifths of its size in radius: the icon, drawn on its grid, is the largest
// that fits inside that circle, centred on black, which the floor of the icon is.
BITMAP *draw_maskable_icon(int size)
{
    const double safe_radius = size * 2 / 5.0;
    int inner = int(safe_radius * std::sqrt(2.0)) / 48 * 48;
    BITMAP *icon = draw_icon(inner);
    BITMAP *bmp = create_bitmap(size, size);
    clear_to_color(bmp, FLOOR);
    blit(icon, bmp, 0, 0, (size - inner) / 2, (size - inner) / 2, inner, inner);
    destroy_bitmap(icon);
    return bmp;
}

// Writes bmp as an 8-bit-per-channel RGB PNG in the colours of the default
// palette, as the window shows them. No time stamp: the same drawing gives the
// same file.
bool save_png(BITMAP *bmp, const std::string &path)
{
    // Built before setjmp, so a jump back from libpng does not skip its destructor.
    std::vector<png_byte> row(bmp->w * 3);
    FILE *f = std::fopen(path.c_str(), "wb");
    // Each step runs only if the one before succeeded, so a failed open or allocation leaves the
    // later pointers NULL and ok false.
    png_structp png = f ? png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL) : NULL;
    png_infop info = png ? png_create_info_struct(png) : NULL;
    // setjmp first returns 0. If libpng meets an error in the calls below, it jumps back here with
    // a non-zero value, ok becomes false and control goes straight to the clean-up.
    bool ok = info && !setjmp(png_jmpbuf(png));
    if (ok) {
        png_init_io(png, f);
        png_set_IHDR(png, info, bmp->w, bmp->h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < bmp->h; y++) {
            for (int x = 0; x < bmp->w; x++) {
                const RGB &c = default_palette[getpixel(bmp, x, y)];
                // Allegro's palette holds 6-bit components, 0 to 63; the table stretches them to 0
                // to 255, which PNG needs.
                row[x * 3] = _rgb_scale_6[c.r];
                row[x * 3 + 1] = _rgb_scale_6[c.g];
                row[x * 3 + 2] = _rgb_scale_6[c.b];
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, NULL);
    }
    if (png)
        png_destroy_write_struct(&png, info ? &info : NULL);
    // Buffered data may reach the disk only at fclose, so a full disk can show up here first.
    if (f && std::fclose(f) != 0)
        ok = false;
    // The bitmap is released on success and on failure, so callers can pass a freshly drawn one
    // and forget it.
    destroy_bitmap(bmp);
    if (!ok)
        std::fprintf(stderr, "drawart: cannot write %s\n", path.c_str());
    return ok;
}

bool save(BITMAP *bmp, const std::string &path, bool pcx)
{
    // Both Allegro calls return non-zero on failure. The palette is stored in the file along with
    // the indices.
    int failed = pcx ? save_pcx(path.c_str(), bmp, default_palette) : save_bmp(path.c_str(), bmp, default_palette);
    // Takes ownership as save_png does: the bitmap is gone whatever the result.
    destroy_bitmap(bmp);
    if (failed) {
        std::fprintf(stderr, "drawart: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    std::string dir = argc > 1 ? argv[1] : "art";
    std::string desktop = argc > 2 ? argv[2] : "desktop";
    std::string web = argc > 3 ? argv[3] : "web";
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "drawart: cannot start Allegro\n");
        return 1;
    }
    set_color_depth(8);
    select_palette(default_palette);
    bool ok = save(press_sheet(main_backdrop, main_buttons), dir + "/menu.bmp", false);
    ok = save(press_sheet(difi_backdrop, difi_buttons), dir + "/dificulty.bmp", false) && ok;
    ok = save(draw_font(), dir + "/glyph.pcx", true) && ok;
    for (int level = 1; level <= 15; level++)
        ok = save(draw_level(level), dir + "/l" + std::to_string(level) + ".bmp", false) && ok;
    for (int size : {32, 48, 64, 128, 256})
        ok = save_png(draw_icon(size), desktop + "/icon-" + std::to_string(size) + ".png") && ok;
    // The sizes home screens ask for: Apple's touch icon and a web app's two.
    for (int size : {180, 192, 512})
        ok = save_png(draw_icon(size), web + "/icon-" + std::to_string(size) + ".png") && ok;
    ok = save_png(draw_maskable_icon(512), web + "/icon-maskable-512.png") && ok;
    return ok ? 0 : 1;
}
