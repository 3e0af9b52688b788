/*
 * Runs the loop behind the records table. Key presses change a records_choice, its lines are
 * rebuilt on every pass, and the window is given them only when they differ from those last shown.
 * One row number covers both kinds of entry, levels first and then runs, so a run's index is the
 * row less RECORD_LEVELS.
 */
#include "screens/recordscreen.h"

#include "display/display.h"
#include "keep/recordstore.h"
#include "keep/replaystore.h"
#include "program/input.h"
#include "program/quit.h"
#include "records/recordlines.h"
#include "screens/idlepause.h"
#include "screens/screenart.h"
#include "screens/screens.h"
#include "screens/watch.h"
#include "sound/sound.h"

// The rows that can be chosen: every level, then the difficulty's best runs.
static int rows_of(int difficulty)
{
    return RECORD_LEVELS + static_cast<int>(known_records().runs[difficulty].size());
}

// What Enter watches, in the game's font.
static std::string chosen_words(const records_choice &c)
{
    if (c.row < RECORD_LEVELS)
        return "LEVEL " + std::to_string(c.row + 1);
    return "RUN " + std::to_string(c.row - RECORD_LEVELS + 1);
}

std::vector<std::string> records_screen_lines(const records_choice &c)
{
    std::vector<std::string> lines = records_table(known_records(), c.difficulty);
    lines.push_back("");
    lines.push_back(c.note.empty() ? "ARROWS: CHOOSE  ENTER: WATCH " + chosen_words(c) + "  ESCAPE: BACK" : c.note);
    return lines;
}

std::string chosen_replay_name(const records_choice &c)
{
    const records &r = known_records();
    if (c.row < RECORD_LEVELS) {
        const level_record &l = r.level[c.difficulty][c.row];
        return l.best.empty() ? "" : best_replay_name(c.difficulty, c.row + 1, l.best[0]);
    }
    // The run list can be shorter than the row asks for, so the index is checked before use and a
    // row past the end gives an empty name.
    size_t run = static_cast<size_t>(c.row - RECORD_LEVELS);
    return run < r.runs[c.difficulty].size() ? run_replay_name(c.difficulty, r.runs[c.difficulty][run]) : "";
}

int records_step(records_choice &c)
{
    // Back is read as held, not taken as a press, so a key still down from a replay would leave
    // this screen too; watch_chosen waits for its release.
    if ((actions_held() & ACT_BACK) || quit_requested)
        return RECORDS_LEAVE;
    int pressed = take_pressed(ACT_LEFT | ACT_RIGHT | ACT_UP | ACT_DOWN | ACT_CHOOSE);
    if (pressed & ACT_CHOOSE)
        return RECORDS_WATCH;
    // Adding RECORD_DIFFICULTIES before taking one away keeps the remainder from going negative:
    // with three, Left from 0 gives (0 + 3 - 1) % 3 = 2.
    if (pressed & ACT_RIGHT)
        c.difficulty = (c.difficulty + 1) % RECORD_DIFFICULTIES;
    else if (pressed & ACT_LEFT)
        c.difficulty = (c.difficulty + RECORD_DIFFICULTIES - 1) % RECORD_DIFFICULTIES;
    int rows = rows_of(c.difficulty);
    if (pressed & ACT_DOWN)
        c.row = (c.row + 1) % rows;
    else if (pressed & ACT_UP)
        c.row = (c.row + rows - 1) % rows;
    // The new difficulty may have fewer runs: with 15 levels and 2 runs there are 17 rows, so a
    // row of 19 carried over becomes 16.
    c.row = std::min(c.row, rows - 1);
    if (pressed) {
        c.note.clear();
        play_effect(EFFECT_MOVE);
    }
    return RECORDS_STAY;
}

// Watches the chosen row's replay, or says why there is none.
static void watch_chosen(records_choice &c, FONT *f)
{
    std::string name = chosen_replay_name(c);
    replay r;
    std::string why = name.empty() ? "no clear to watch yet" : "";
    if (!name.empty() && read_kept_replay(name, r, why)) {
        end_records_view();
        watch_replay(r, f);
        clear_bitmap(game_picture());
        // The Escape that ended the replay is not the screen's.
        while ((actions_held() & ACT_BACK) && !quit_requested)
            idle_pause();
        take_pressed(ACT_EVERY);
        return;
    }
    c.note = in_game_font(chosen_words(c) + ": " + why);
}

void records_screen()
{
    if (quit_requested)
        return;
    FONT *f = load_glyphs("art/glyph.pcx");
    // Arrows pressed at the main menu do not turn the first table.
    take_pressed(ACT_EVERY);
    records_choice c;
    std::vector<std::string> shown;
    for (int step; (step = records_step(c)) != RECORDS_LEAVE;) {
        if (step == RECORDS_WATCH) {
            watch_chosen(c, f);
            // The replay took the table off the window. An empty list never equals the new lines,
            // which forces the table to be shown again.
            shown.clear();
        }
        std::vector<std::string> lines = records_screen_lines(c);
        if (lines != shown)
            show_records_view(f, lines, 1);
        shown = lines;
        idle_pause();
    }
    end_records_view();
    destroy_font(f);
}
