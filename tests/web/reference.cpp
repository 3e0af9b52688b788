// Draws what the desktop build shows on screens the browser test compares
// with: Allegro from Debian, a memory bitmap as the screen, the game's own
// drawing code. Run from the repository root (the art is read from art/);
// writes each picture as an 8-bit BMP in the default palette into the folder
// given. The help screen only, for now: help.bmp.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "program/inputwatch.h"
#include "program/quit.h"
#include "screens/help.h"
#include "screens/idlepause.h"
#include "screens/screenart.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: web_reference FOLDER\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "web_reference: cannot start Allegro without a system driver\n");
        return 1;
    }
    set_color_depth(8);
    select_palette(default_palette);
    screen = create_bitmap(640, 480);
    FONT *f = load_glyphs("art/glyph.pcx");
    draw_help(screen, f);
    std::string out = std::string(argv[1]) + "/help.bmp";
    if (save_bmp(out.c_str(), screen, default_palette) != 0) {
        std::fprintf(stderr, "web_reference: cannot write %s\n", out.c_str());
        return 1;
    }
    destroy_font(f);
    return 0;
}
