#include "screens/watch.h"

#include <algorithm>

#include "display/display.h"
#include "keep/replaystore.h"
#include "platform/sys_request.h"
#include "program/input.h"
#include "program/quit.h"
#include "records/recordlines.h"
#include "replays/replayfile.h"
#include "replays/replaystream.h"
#include "screens/play.h"
#include "screens/screenart.h"
#include "screens/screens.h"
#include "screens/screenwait.h"

static const double SPEEDS[] = {0.25, 0.5, 1, 2, 4, 8};
static const char *const SPEED_NAMES[] = {"1/4X", "1/2X", "1X", "2X", "4X", "8X"};
static const int SPEED_COUNT = 6;
static const int NORMAL_SPEED = 2;
// The longest sleep between two looks at the keys while a replay is watched:
// a hit's second, or a slow frame at a quarter of the speed, still leaves at once.
static const int LONGEST_SLEEP_MS = 20;

std::string replay_unplayable(const replay &r)
{
    generator g;
    if (!replay_stream(r, g))
        return "its random numbers are of a kind this game has no copy of";
    // A whole run names each level's picture many times: each is read once.
    uint64_t digests[LAST_LEVEL + 1] = {};
    for (const replay_try &t : r.tries) {
        uint64_t &mine = digests[t.level];
        if (!mine)
            mine = level_digest(t.level);
        if (t.level_digest != mine)
            return "it was played on another picture of level " + std::to_string(t.level) + " than this game has";
    }
    return "";
}

namespace {

// Where the playback of a replay stands.
struct playback {
    const replay *r = nullptr;
    size_t at = 0;  // the try being played
    replay_cursor cursor;
    replay_result result;  // of the tries played to their end
    int64_t total_ms = 0;  // the game time of every try, as the file states it
    int done = 0;          // every try played, or one did not play as it states
    int next_due = 0;      // a try ended: the next one begins at the next step
    std::string why;       // set when one did not
};

}  // namespace

// Starts the try p is at: its level, its field drawn from the stream as it stands.
static void begin_replayed_try(game &g, playback &p)
{
    glolevel = p.r->tries[p.at].level;
    start_level(g);
    g.try_frames = 0;
    g.try_assisted = 0;
    p.cursor = replay_cursor();
}

// A game of r's difficulty drawn into out, its draws from r's stream alone.
static void start_playback(game &g, playback &p, const replay &r, BITMAP *out)
{
    generator from;
    replay_stream(r, from);
    prepare_game(g, r.difficulty, out);
    replay_draws(g.stream, from);
    g.replaying = 1;
    p.r = &r;
    for (const replay_try &t : r.tries)
        p.total_ms += t.ms;
    begin_replayed_try(g, p);
}

static std::string try_words(int end, int64_t ms, int balls, int assisted)
{
    static const char *const ENDS[] = {"", "a hit", "a clear", "leaving"};
    return std::string(ENDS[end]) + " after " + time_text(ms) + " with " + std::to_string(balls) + " balls" +
           (assisted ? ", assisted" : "");
}

// The try played to how it ended, checked against what it states; then the
// next begun. 1 once playback is over.
static int end_replayed_try(game &g, playback &p, int ended)
{
    const replay_try &t = p.r->tries[p.at];
    int balls = balls_collected(g);
    if (ended != t.end || g.try_frames != t.frames || balls != t.balls || g.try_assisted != t.assisted) {
        p.why = "try " + std::to_string(p.at + 1) + " plays to " +
                try_words(ended, g.try_frames * g.delay, balls, g.try_assisted) + ", not to " +
                try_words(t.end, t.ms, t.balls, t.assisted) + " as it states";
        p.done = 1;
        return 1;
    }
    p.result.end = ended;
    p.result.level = t.level;
    p.result.ms += t.ms;
    p.result.balls = balls;
    p.result.hits += ended == END_HIT;
    p.result.assisted |= t.assisted;
    p.done = ++p.at == p.r->tries.size();
    // As in play, the hit stays on the picture for its wait: the next level's
    // start is drawn at the next step.
    p.next_due = !p.done;
    return p.done;
}

// One frame of playback, or the end of a try whose keys ran out (it was left
// there). 1 once playback is over.
static int playback_step(game &g, playback &p)
{
    if (p.next_due) {
        begin_replayed_try(g, p);
        p.next_due = 0;
    }
    int keys = next_keys(p.r->tries[p.at], p.cursor);
    if (keys < 0)
        return end_replayed_try(g, p, END_LEFT);
    g.frame_keys = keys;
    int outcome = frame_of_play(g);
    if (outcome == FRAME_ON)
        return 0;
    return end_replayed_try(g, p, try_end(outcome));
}

int check_replay(const replay &r, BITMAP *out, replay_result &result, std::string &why)
{
    why = replay_unplayable(r);
    if (!why.empty())
        return 0;
    int level = glolevel;
    game g;
    playback p;
    start_playback(g, p, r, out);
    while (!playback_step(g, p)) {
    }
    end_game(g);
    glolevel = level;
    result = p.result;
    why = p.why;
    return why.empty();
}

std::string replay_result_line(const replay &r, const replay_result &res)
{
    static const char *const ENDS[] = {"", "hit", "cleared", "left"};
    std::string what = r.kind == REPLAY_RUN ? "a whole run" : "level " + std::to_string(res.level);
    std::string line = "catchline: replay of " + what + " at " + difficulty_name(r.difficulty) + ": " +
                       ENDS[res.end] + (r.kind == REPLAY_RUN ? " level " + std::to_string(res.level) : "") +
                       ", time " + time_text(res.ms) + ", " + std::to_string(res.balls) +
                       (res.balls == 1 ? " ball" : " balls");
    if (r.kind == REPLAY_RUN)
        line += ", " + std::to_string(static_cast<long long>(res.hits)) + " hits";
    return line + (res.assisted ? ", assisted (slow motion or frozen balls)" : ", no helper");
}

namespace {

// How the watching goes: its speed, a pause, and the time owed to the
// replay's waits at that speed.
struct watching {
    int speed = NORMAL_SPEED;
    int paused = 0;
    double owed_ms = 0;
    int left = 0;
};

}  // namespace

// The line at the bottom while r plays.
static std::string watch_line(const playback &p, const game &g, const watching &w)
{
    if (!p.why.empty())
        return in_game_font("replay stopped: " + p.why);
    int64_t so_far = p.result.ms + (p.done ? 0 : g.try_frames * g.delay);
    std::string line = "REPLAY " + time_text(so_far) + " / " + time_text(p.total_ms) + "  " + SPEED_NAMES[w.speed];
    if (p.done)
        return line + "  END";
    return w.paused ? line + "  PAUSED" : line;
}

// The keys of the watching: leave, pause, speed.
static void watch_keys(watching &w)
{
    int pressed = take_pressed(ACT_BACK | ACT_CHOOSE | ACT_PAUSE | ACT_FASTER | ACT_SLOWER | ACT_UP | ACT_DOWN);
    w.left = quit_requested || (pressed & (ACT_BACK | ACT_CHOOSE)) || (actions_held() & ACT_BACK) || (mouse_b & 1);
    if (pressed & ACT_PAUSE)
        w.paused = !w.paused;
    if (pressed & (ACT_FASTER | ACT_UP))
        w.speed = std::min(w.speed + 1, SPEED_COUNT - 1);
    if (pressed & (ACT_SLOWER | ACT_DOWN))
        w.speed = std::max(w.speed - 1, 0);
}

// Shows the picture with its line, and sleeps what the replay's waits owe at
// the speed, a slice at a time.
static void pace(game &g, watching &w)
{
    w.owed_ms += g.owed_ms / SPEEDS[w.speed];
    g.owed_ms = 0;
    show_frame();
    int ms = std::min(static_cast<int>(w.owed_ms), LONGEST_SLEEP_MS);
    if (ms > 0) {
        rest(ms);
        w.owed_ms -= ms;
    }
}

void watch_replay(const replay &r, FONT *f)
{
    std::string why = replay_unplayable(r);
    int level = glolevel;
    game g;
    playback p;
    watching w;
    p.r = &r;
    if (why.empty())
        start_playback(g, p, r, game_picture());
    else
        p.why = why, p.done = 1;
    take_pressed(ACT_EVERY);
    for (;;) {
        watch_keys(w);
        if (w.left)
            break;
        show_replay_line(f, watch_line(p, g, w));
        if (w.paused || p.done)
            screen_wait();
        else if (w.owed_ms >= 1 || !playback_step(g, p))
            pace(g, w);
    }
    end_replay_line();
    if (why.empty())
        end_game(g);
    glolevel = level;
}

void watch_replay_screen(const replay &r)
{
    if (quit_requested)
        return;
    FONT *f = load_glyphs("art/glyph.pcx");
    watch_replay(r, f);
    destroy_font(f);
}

void watch_requested_replay()
{
    std::string bytes;
    replay r;
    std::string why;
    // The page reads and checks a replay before it asks: bytes that do not
    // read are dropped.
    if (!game_picture() || !sys_take_replay_request(bytes) ||
        !read_replay(bytes, replay_version(), r, why))
        return;
    BITMAP *kept = create_bitmap_ex(8, game_picture()->w, game_picture()->h);
    blit(game_picture(), kept, 0, 0, 0, 0, kept->w, kept->h);
    watch_replay_screen(r);
    blit(kept, game_picture(), 0, 0, 0, 0, kept->w, kept->h);
    destroy_bitmap(kept);
    // The key, button or tap that left the replay is let go before the
    // screen looks again; an ask made meanwhile waits for the screen's wait.
    while ((actions_held() || (mouse_b & 1)) && !quit_requested)
        screen_wait();
    take_pressed(ACT_EVERY);
}
