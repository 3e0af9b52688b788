// A player for the tests, and the tries it plays. It steers the line toward
// the nearest blue ball, away from whatever lies close ahead and from the
// green ball, reading the game's picture and field as a player reads the
// screen: good enough to clear every level at EASY in a few hundred tries, so
// that cleared tries and whole runs can be recorded and played back without a
// person. A try can also follow a script of keys held for so many frames.
#ifndef TEST_BOT_H
#define TEST_BOT_H

#include <allegro.h>

#include <cmath>
#include <vector>

#include "rules/linestep.h"
#include "screens/game.h"
#include "screens/play.h"
#include "screens/screens.h"

namespace bot {

const int LOOK_AHEAD = 40;

// Whether the line may run onto (x, y): floor or blue, within the limits.
inline bool open_at(const game &g, int x, int y)
{
    if (!within_limits(x, y))
        return false;
    int p = getpixel(g.out, x, y);
    return p == g.black || p == g.blue;
}

// How far the line runs free in direction dir, up to LOOK_AHEAD.
inline int free_run(const game &g, int dir)
{
    int dx, dy;
    direction_step(dir, dx, dy);
    int run = 0;
    for (int s = 1; s <= LOOK_AHEAD && open_at(g, g.hx + dx * s, g.hy + dy * s); s++)
        run = s;
    return run;
}

// The arrow key to hold for the next frame.
inline int key_to_hold(const game &g)
{
    static const int DIRS[4] = {DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT};
    static const int KEYS[4] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
    double nearest = 1e18;
    int tx = g.hx, ty = g.hy;
    for (int i = 1; i < g.n; i++) {
        double d = std::hypot(g.field[i].x - g.hx, g.field[i].y - g.hy);
        if (g.field[i].active == 1 && d < nearest) {
            nearest = d;
            tx = g.field[i].x;
            ty = g.field[i].y;
        }
    }
    int rdx, rdy;
    direction_step(g.dir, rdx, rdy);
    double top = -1e18;
    int choice = 0;
    for (int k = 0; k < 4; k++) {
        int dx, dy;
        direction_step(DIRS[k], dx, dy);
        if (dx == -rdx && dy == -rdy)
            continue;
        int run = free_run(g, DIRS[k]);
        const ball &green = g.field[0];
        double to_green = std::hypot(green.x - (g.hx + dx * 6), green.y - (g.hy + dy * 6)) - green.radius;
        double score = (run < LOOK_AHEAD ? -5000 + run * 100 : 0) + (to_green < 25 ? -3000 + to_green * 100 : 0) -
                       std::hypot(tx - (g.hx + dx * 10), ty - (g.hy + dy * 10));
        if (score > top) {
            top = score;
            choice = k;
        }
    }
    return KEYS[choice];
}

// Lets go of every key.
inline void let_go()
{
    for (int k = 0; k < KEY_MAX; k++)
        key[k] = 0;
}

// Keys held for some frames: a piece of a try's script.
struct held_for {
    std::vector<int> keys;
    int frames;
};

// Plays a try of level 1 at difficulty from seed with the keys of script (the
// bot steering, for at most 20000 frames, when script is empty), then Escape
// unless the try ended first; ends it. Returns its last frame's outcome.
inline int play_scripted_try(game &g, int difficulty, unsigned seed, const std::vector<held_for> &script)
{
    glolevel = 1;
    start_game(g, difficulty, game_picture());
    seed_draws(g.stream, seed);
    start_level(g);
    begin_try(g);
    int outcome = FRAME_ON;
    for (int f = 0; script.empty() && f < 20000 && outcome == FRAME_ON; f++) {
        let_go();
        key[key_to_hold(g)] = 1;
        outcome = play_frame(g);
    }
    for (const held_for &h : script) {
        let_go();
        for (int k : h.keys)
            key[k] = 1;
        for (int f = 0; f < h.frames && outcome == FRAME_ON; f++)
            outcome = play_frame(g);
    }
    if (outcome == FRAME_ON) {
        let_go();
        key[KEY_ESC] = 1;
        outcome = play_frame(g);
    }
    end_try(g, try_end(outcome));
    let_go();
    return outcome;
}

// Plays tries on from glolevel as the bot steers, as play_game strings them
// together: a hit starts the level over, a clear goes on to the next, until
// last_level is cleared or most_tries are played. Returns the tries played.
inline int play_on(game &g, int last_level, int most_tries)
{
    const int MOST_FRAMES = 20000;
    int tries = 0;
    while (tries < most_tries) {
        start_level(g);
        key[KEY_UP] = 1;
        begin_try(g);
        tries++;
        int outcome = FRAME_ON;
        for (int f = 0; f < MOST_FRAMES && outcome == FRAME_ON; f++) {
            let_go();
            key[key_to_hold(g)] = 1;
            outcome = play_frame(g);
        }
        end_try(g, try_end(outcome));
        if (outcome == FRAME_CLEARED && glolevel == last_level)
            break;
        if (outcome == FRAME_CLEARED)
            glolevel++;
        else if (outcome != FRAME_HIT)
            break;
    }
    let_go();
    return tries;
}

}  // namespace bot

#endif
