#include "screens/recordscreen.h"

#include "display/display.h"
#include "keep/recordstore.h"
#include "program/input.h"
#include "program/quit.h"
#include "records/recordlines.h"
#include "screens/idlepause.h"
#include "screens/screenart.h"
#include "screens/screens.h"
#include "sound/sound.h"

static const char HINT[] = "LEFT, RIGHT: DIFFICULTY   ESCAPE: BACK";

std::vector<std::string> records_screen_lines(int difficulty)
{
    std::vector<std::string> lines = records_table(known_records(), difficulty);
    lines.push_back("");
    lines.push_back(HINT);
    return lines;
}

int records_step(int &difficulty)
{
    if ((actions_held() & ACT_BACK) || quit_requested)
        return 1;
    int pressed = take_pressed(ACT_LEFT | ACT_RIGHT);
    if (pressed & ACT_RIGHT)
        difficulty = (difficulty + 1) % RECORD_DIFFICULTIES;
    else if (pressed & ACT_LEFT)
        difficulty = (difficulty + RECORD_DIFFICULTIES - 1) % RECORD_DIFFICULTIES;
    if (pressed)
        play_effect(EFFECT_MOVE);
    return 0;
}

void records_screen()
{
    if (quit_requested)
        return;
    FONT *f = load_glyphs("art/glyph.pcx");
    // Arrows pressed at the main menu do not turn the first table.
    take_pressed(ACT_EVERY);
    int difficulty = 0;
    int shown = -1;
    while (!records_step(difficulty)) {
        if (difficulty != shown)
            show_records_view(f, records_screen_lines(difficulty), 1);
        shown = difficulty;
        idle_pause();
    }
    end_records_view();
    destroy_font(f);
}
