// A player for the tests: steers the line toward the nearest blue ball,
// away from whatever lies close ahead and from the green ball, reading the
// game's picture and field as the player reads the screen. Good enough to
// clear every level at EASY in a few hundred tries, so that cleared tries and
// whole runs can be recorded and played back without a person.
#ifndef TEST_BOT_H
#define TEST_BOT_H

#include <allegro.h>

#include <cmath>

#include "rules/linestep.h"
#include "screens/game.h"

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

}  // namespace bot

#endif
