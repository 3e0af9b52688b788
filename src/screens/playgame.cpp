// The game as a screen: play's stages strung together, from the first level's
// start wait to a hit, a clear, the winner screen or leaving; and the start
// wait, with the last try to watch.
#include <string>
#include <vector>

#include "display/display.h"
#include "keep/recordstore.h"
#include "keep/replaystore.h"
#include "keep/settingstore.h"
#include "program/input.h"
#include "program/quit.h"
#include "rules/levelcodes.h"
#include "screens/idlepause.h"
#include "screens/play.h"
#include "screens/playgame.h"
#include "screens/screens.h"
#include "screens/watch.h"
#include "sound/sound.h"

// W at a start wait: the last try's replay on the window, then the start wait
// as it was, its picture drawn again (the replay drew into it) and its lines.
static void watch_last_try(game &g, const std::vector<std::string> &lines)
{
    replay r;
    std::string why;
    end_records_view();
    if (last_try_replay(r, why))
        watch_replay(r, g.font);
    // The Escape that ended it is not the start wait's.
    while ((actions_held() & ACT_BACK) && !quit_requested)
        idle_pause();
    draw_level_start(g);
    if (!lines.empty())
        show_records_view(g.font, lines, 0);
}

// Starts the level of glolevel and waits for the first arrow key, the
// level's records on the window meanwhile.
static void begin_level(game &g)
{
    start_level(g);
    look_for_pads();
    std::vector<std::string> lines = start_wait_lines(g);
    if (!lines.empty())
        show_records_view(g.font, lines, 0);
    take_pressed(ACT_WATCH);
    while (!start_keys_held()) {
        if (take_pressed(ACT_WATCH))
            watch_last_try(g, lines);
        idle_pause();
    }
    end_records_view();
    begin_try(g);
    // P pressed at a menu or the start wait does not pause the new level, nor
    // does a pad pulled out there.
    take_pressed(ACT_PAUSE);
    take_pad_lost();
}

void pause_game(game &g)
{
    play_effect(EFFECT_PAUSE);
    show_paused(g.font);
    look_for_pads();
    while (!pause_over(g))
        idle_pause();
    end_paused();
    // Back to the menu (or asked to end) is not going on.
    if (!leaving_game())
        play_effect(EFFECT_RESUME);
    // P pressed again while paused does not pause the game once more, nor
    // does a pad that went and came back meanwhile.
    take_pressed(ACT_PAUSE);
    take_pad_lost();
}

int end_level(game &g)
{
    if (quit_requested)
        return 1;
    if (glolevel < LAST_LEVEL) {
        play_effect(EFFECT_LEVEL);
        glolevel++;
        return 0;
    }
    play_effect(EFFECT_WINNER);
    draw_winner(g);
    show_records_view(g.font, winner_lines(g), 0);
    while (!winner_over())
        idle_pause();
    end_records_view();
    glolevel = FIRST_LEVEL;
    return 1;
}

void play_game(int difficulty)
{
    if (difficulty == NO_GAME || quit_requested)
        return;
    game g;
    start_game(g, difficulty, game_picture());
    begin_level(g);
    for (;;) {
        int outcome = play_frame(g);
        if (outcome == FRAME_HIT || outcome == FRAME_CLEARED || outcome == FRAME_QUIT)
            end_try(g, try_end(outcome));
        g.run_hits += outcome == FRAME_HIT;
        if (outcome == FRAME_QUIT)
            g.whole_run = 0;
        // A full-screen switch made in play, and the records, are kept between
        // frames: at the pause, hit, level's end or leaving that comes first
        // (the waits after them are skipped while an arrow is held).
        if (outcome != FRAME_ON) {
            keep_settings();
            keep_records();
        }
        if (outcome == FRAME_QUIT)
            break;
        if (outcome == FRAME_PAUSED) {
            pause_game(g);
            continue;
        }
        if (outcome == FRAME_CLEARED && end_level(g))
            break;
        // Asked to end during a hit's pause or between two levels: the next
        // level's picture is not even loaded.
        if (quit_requested)
            break;
        if (outcome != FRAME_ON)
            begin_level(g);
    }
    // Asked to end in the middle of a try: it was played all the same.
    end_try(g, END_LEFT);
    keep_records();
    end_game(g);
}
