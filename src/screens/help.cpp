/*
 * Paints a fixed table of rules once into the game's picture, then polls the input until the
 * player backs out or the game is asked to end.
 */
#include "screens/help.h"

#include "display/display.h"
#include "program/input.h"
#include "program/quit.h"
#include "screens/idlepause.h"
#include "screens/screenart.h"
#include "screens/screens.h"

struct help_line {
    int y;
    const char *text;
};

static const help_line rules[] = {
    {0, "REAL SIMPLE..."},
    {40, "COLLECT ALL OF THE BLUE BALLS"},
    {80, "USE ARROW KEYS TO MOVE THE LINE"},
    {120, "DO NOT RUN INTO THE FOLLOWING:"},
    {140, "SCREEN EDGE OR ANYTHING NOT BLUE"},
    {180, "LEVELS BEGIN WITH A LEVEL CODE"},
    {200, "WHEN AT THE DIFICULTY MENU,"},
    {220, "PUSH THESE KEYS AT THE SAME TIME"},
    {240, "TO ACTIVATE THAT LEVEL"},
    {280, "AT ANY TIME PRESS ESCAPE"},
    {300, "TO RETURN TO THE MAIN MENU"},
};

void draw_help(BITMAP *out, FONT *f)
{
    clear_bitmap(out);
    // Counted from the table, so a line added there is drawn too.
    int n = sizeof rules / sizeof rules[0];
    // Light blue, light green, light cyan in turn from the default palette.
    for (int i = 0; i < n; i++)
        textout_ex(out, f, rules[i].text, 0, rules[i].y, 9 + i % 3, -1);
}

int help_over()
{
    return (actions_held() & ACT_BACK) || quit_requested;
}

void help()
{
    // Leaves before the font is loaded, so there is nothing to free.
    if (quit_requested)
        return;
    FONT *f = load_glyphs("art/glyph.pcx");
    draw_help(game_picture(), f);
    while (!help_over())
        idle_pause();
    destroy_font(f);
}
