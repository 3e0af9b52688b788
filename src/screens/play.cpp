#include "screens/play.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "art/artload.h"
#include "display/display.h"
#include "keep/recordstore.h"
#include "keep/replaystore.h"
#include "keep/settingstore.h"
#include "program/input.h"
#include "program/inputwatch.h"
#include "program/quit.h"
#include "records/recordlines.h"
#include "replays/replaystream.h"
#include "rules/difficulty.h"
#include "rules/field.h"
#include "rules/levelcodes.h"
#include "rules/motion.h"
#include "screens/frameinput.h"
#include "screens/mutekey.h"
#include "screens/screenart.h"
#include "screens/screens.h"
#include "screens/steer.h"
#include "sound/sound.h"

static const int HOME_X = 320;
static const int HOME_Y = 240;
static const int WHITE = 15;
// A try's tape holds this many changes of keys: one every frame for a minute
// at HARD, far beyond what a player's fingers make in any try.
static const size_t TAPE_RUNS = 30000;

// The path of level's picture.
static std::string level_path(int level)
{
    char path[32];
    std::snprintf(path, sizeof path, "art/l%d.bmp", level);
    return path;
}

BITMAP *levpic(int level)
{
    if (level < FIRST_LEVEL || level > LAST_LEVEL)
        return NULL;
    return load_picture(level_path(level).c_str(), 640, 480);
}

uint64_t level_digest(int level)
{
    std::vector<unsigned char> bytes;
    if (level < FIRST_LEVEL || level > LAST_LEVEL || !read_art_file(level_path(level).c_str(), bytes))
        return 0;
    return picture_digest(bytes.data(), bytes.size());
}

void start_game(game &g, int difficulty, BITMAP *out)
{
    seed_draws(g.stream, static_cast<unsigned>(std::time(NULL)));
    prepare_game(g, difficulty, out);
}

void prepare_game(game &g, int difficulty, BITMAP *out)
{
    g.out = out;
    g.replaying = 0;
    g.frame_keys = 0;
    g.owed_ms = 0;
    g.level_digest = 0;
    g.digest_level = 0;
    g.run_tape = replay();
    g.back = create_bitmap(640, 480);
    g.font = load_glyphs("art/glyph.pcx");
    g.green = makecol(0, 255, 0);
    g.blue = makecol(0, 0, 255);
    g.black = makecol(0, 0, 0);
    g.n = FIELD_BALLS[difficulty];
    g.delay = FRAME_WAIT_MS[difficulty];
    g.field.resize(g.n);
    g.pic = NULL;
    g.composed = 0;
    g.drawn.reserve(g.n);
    g.held_at_pause = 0;
    g.difficulty = difficulty;
    g.try_on = 0;
    g.try_frames = 0;
    // A game from a level code, or one that goes on where the last was left, is no whole run.
    g.whole_run = glolevel == FIRST_LEVEL;
    g.run_ms = 0;
    g.run_hits = 0;
    g.run_assisted = 0;
    g.try_assisted = 0;
    g.clear_assisted = 0;
    g.clear_ms = 0;
    g.clear_before_ms = 0;
}

static void draw_balls(BITMAP *dest, const game &g, int only_active)
{
    for (int i = 0; i < g.n; i++) {
        const ball &b = g.field[i];
        if (!only_active || b.active == 1)
            circlefill(dest, b.x, b.y, b.radius, b.color);
    }
}

void start_level(game &g)
{
    g.level_start = g.stream.copy;
    setup_field(g.field.data(), g.n, g.blue, g.green, g.stream);
    g.hx = HOME_X;
    g.hy = HOME_Y;
    g.dir = DIR_UP;
    clear_bitmap(g.out);
    clear_bitmap(g.back);
    g.composed = 0;
    if (g.pic)
        destroy_bitmap(g.pic);
    g.pic = levpic(glolevel);
    if (g.digest_level != glolevel)
        g.level_digest = level_digest(glolevel);
    g.digest_level = glolevel;
    draw_level_start(g);
}

void draw_level_start(game &g)
{
    blit(g.pic, g.out, 0, 0, 0, 0, 640, 480);
    putpixel(g.out, HOME_X, HOME_Y, g.green);
    draw_balls(g.out, g, 0);
    const char *code = levelcode(glolevel);
    if (code)
        textout_centre_ex(g.out, g.font, code, 320, 280, WHITE, -1);
}

int leaving_game()
{
    return (actions_held() & ACT_BACK) || quit_requested;
}

int start_keys_held()
{
    return (actions_held() & ACT_DIRECTIONS) || leaving_game();
}

void motion_pass(game &g)
{
    wall_pass(g.field.data(), g.n);
    pair_pass(g.field.data(), g.n);
    if (frame_freeze(g))
        g.try_assisted = 1;
    else
        update_pass(g.field.data(), g.n);
}

// Copies the square a ball's disc may cover from one bitmap to the other.
static void copy_ball_area(BITMAP *from, BITMAP *to, const ball &b)
{
    int side = 2 * b.radius + 1;
    blit(from, to, b.x - b.radius, b.y - b.radius, b.x - b.radius, b.y - b.radius, side, side);
}

// The whole frame: the level picture, then the active balls over it.
static void compose_whole(game &g)
{
    blit(g.pic, g.back, 0, 0, 0, 0, 640, 480);
    draw_balls(g.back, g, 1);
    blit(g.back, g.out, 0, 0, 0, 0, 640, 480);
}

// The same frame, drawn only where it can differ from the last: where the
// balls were, the new trail pixel, where the balls are. Everywhere else the
// last frame already shows the level picture.
static void compose_changes(game &g)
{
    for (const ball &b : g.drawn)
        copy_ball_area(g.pic, g.back, b);
    putpixel(g.back, g.hx, g.hy, g.trail);
    draw_balls(g.back, g, 1);
    for (const ball &b : g.drawn)
        copy_ball_area(g.back, g.out, b);
    blit(g.back, g.out, g.hx, g.hy, g.hx, g.hy, 1, 1);
    for (int i = 0; i < g.n; i++)
        if (g.field[i].active == 1)
            copy_ball_area(g.back, g.out, g.field[i]);
}

void compose_frame(game &g)
{
    putpixel(g.pic, g.hx, g.hy, g.trail);
    if (g.composed)
        compose_changes(g);
    else
        compose_whole(g);
    g.drawn.clear();
    for (int i = 0; i < g.n; i++)
        if (g.field[i].active == 1)
            g.drawn.push_back(g.field[i]);
    g.composed = 1;
}

int try_end(int outcome)
{
    return outcome == FRAME_HIT ? END_HIT : outcome == FRAME_CLEARED ? END_CLEARED : END_LEFT;
}

int play_frame(game &g)
{
    if (leaving_game())
        return FRAME_QUIT;
    // A player who pressed P or Start, clicked another window or lost the pad
    // wants the line to stop until they are back at the controls. A stick or
    // an arrow still held then is steering, not a wish to go on; Allegro lets
    // go of every key when the window goes to the background.
    int lost = take_pad_lost();
    if (take_pressed(ACT_PAUSE) || lost) {
        g.held_at_pause = actions_held() & ACT_DIRECTIONS;
        return FRAME_PAUSED;
    }
    if (window_in_background()) {
        g.held_at_pause = 0;
        return FRAME_PAUSED;
    }
    take_mute_key();
    g.frame_keys = 0;
    return frame_of_play(g);
}

int frame_of_play(game &g)
{
    g.try_frames++;
    int outcome = steer(g);
    if (outcome == STEER_ON) {
        motion_pass(g);
        compose_frame(g);
    }
    if (!g.replaying)
        record_frame(g.tape, g.frame_keys);
    if (outcome == STEER_HIT)
        return FRAME_HIT;
    if (outcome == STEER_CLEARED)
        return FRAME_CLEARED;
    frame_show(g, 0);
    frame_rest(g, g.delay);
    return FRAME_ON;
}

void draw_winner(game &g)
{
    clear_bitmap(g.out);
    textout_centre_ex(g.out, g.font, "YOU ARE A WINNER!!! PRESS ENTER", 320, 240, g.green, -1);
}

void end_game(game &g)
{
    destroy_font(g.font);
    destroy_bitmap(g.back);
    destroy_bitmap(g.pic);
    g.font = NULL;
    g.back = NULL;
    g.pic = NULL;
    g.field.clear();
    g.field.shrink_to_fit();
    g.drawn.clear();
    g.drawn.shrink_to_fit();
}

// The line of the clear just made, once, if there is one to show.
static void take_clear_line(game &g, std::vector<std::string> &lines)
{
    if (g.clear_ms > 0)
        lines.push_back(clear_line(g.clear_ms, g.clear_before_ms, g.clear_assisted));
    g.clear_ms = 0;
}

std::vector<std::string> start_wait_lines(game &g)
{
    std::vector<std::string> lines;
    take_clear_line(g, lines);
    std::string level = level_line(known_records(), g.difficulty, glolevel);
    if (!level.empty())
        lines.push_back(level);
    return lines;
}

void begin_try(game &g)
{
    g.try_on = !leaving_game();
    g.try_frames = 0;
    g.try_assisted = 0;
    // Room for a change of keys every frame of a minute at HARD: the tape never
    // grows in a frame, and a try that outlasts it is kept without its replay.
    reserve_try(g.tape, TAPE_RUNS);
    g.tape.level = glolevel;
    g.tape.level_digest = g.level_digest;
}

int balls_collected(const game &g)
{
    int n = 0;
    for (int i = 1; i < g.n; i++)
        n += g.field[i].active != 1;
    return n;
}

// The replay of the try on the tape, with the stream as its level began.
static replay try_replay(const game &g)
{
    replay r;
    r.kind = REPLAY_TRY;
    r.difficulty = g.difficulty;
    set_replay_stream(r, g.level_start);
    r.tries.push_back(g.tape);
    return r;
}

void end_try(game &g, int ended)
{
    if (!g.try_on)
        return;
    g.try_on = 0;
    int cleared = ended == END_CLEARED;
    try_result t = {g.difficulty, glolevel, g.try_frames * g.delay, balls_collected(g), cleared, g.try_assisted};
    g.tape.end = ended;
    g.tape.ms = t.ms;
    g.tape.balls = t.balls;
    int64_t date = 0;
    g.clear_before_ms = record_try(t, date);
    // A stream that went astray (something else drew from rand) would play
    // another game: such a try has no replay, and is no last try to watch.
    if (g.stream.astray)
        forget_last_try();
    else
        note_try_replay(try_replay(g), date);
    if (g.whole_run) {
        if (g.run_tape.tries.empty())
            g.run_tape = try_replay(g);
        else
            g.run_tape.tries.push_back(g.tape);
    }
    g.clear_ms = cleared ? t.ms : 0;
    g.clear_assisted = t.assisted;
    g.run_ms += t.ms;
    g.run_assisted |= t.assisted;
}

int pause_over(game &g)
{
    int held = actions_held();
    g.held_at_pause &= held;
    return (held & ACT_DIRECTIONS & ~g.held_at_pause) || leaving_game();
}

int winner_over()
{
    return (actions_held() & ACT_ENTER) || quit_requested;
}

std::vector<std::string> winner_lines(game &g)
{
    std::vector<std::string> lines;
    take_clear_line(g, lines);
    if (g.whole_run) {
        run_time run = {g.run_ms, g.run_hits, 0};
        // A run helped at some moment is no record: it shows its time only.
        if (g.run_assisted) {
            lines.push_back(run_line(run, 0) + "  ASSISTED");
        } else {
            int place = record_run(g.difficulty, run);
            g.run_tape.kind = REPLAY_RUN;
            if (!g.stream.astray)
                note_run_replay(g.run_tape, run);
            lines.push_back(run_line(run, place));
        }
        g.whole_run = 0;
    }
    return lines;
}
