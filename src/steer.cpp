#include "play.h"

#include <cstdlib>

#include "display.h"
#include "mathstuff.h"

static const int HIT_PAUSE_MS = 1000;
static const int SLOW_MS = 100;

// Each arrow key is its own test; a later one wins, so right beats left beats
// down beats up. With none held the line keeps its way.
static void read_arrows(game &g)
{
    if (key[KEY_UP])
        g.dir = DIR_UP;
    if (key[KEY_DOWN])
        g.dir = DIR_DOWN;
    if (key[KEY_LEFT])
        g.dir = DIR_LEFT;
    if (key[KEY_RIGHT])
        g.dir = DIR_RIGHT;
}

// Moves the head one pixel and returns the pixel one further on, from the game's picture.
static int move_head(game &g)
{
    int dx = 0;
    int dy = 0;
    if (g.dir == DIR_UP)
        dy = -1;
    else if (g.dir == DIR_DOWN)
        dy = 1;
    else if (g.dir == DIR_LEFT)
        dx = -1;
    else if (g.dir == DIR_RIGHT)
        dx = 1;
    g.hx += dx;
    g.hy += dy;
    return getpixel(g.out, g.hx + dx, g.hy + dy);
}

static int within_limits(const game &g)
{
    return g.hy > 0 && g.hy <= 479 && g.hx > 0 && g.hx <= 639;
}

// Switches off every blue ball whose disc reaches the head. The head on a ball's
// exact centre gives a NaN distance, and the ordered test leaves that ball be.
static void collect(game &g)
{
    for (int i = 1; i < g.n; i++) {
        ball &b = g.field[i];
        if (dist(g.hx, g.hy, b.x, b.y) <= b.radius)
            b.active = 0;
    }
}

static int blue_left(const game &g)
{
    for (int i = 1; i < g.n; i++)
        if (g.field[i].active == 1)
            return 1;
    return 0;
}

int steer(game &g)
{
    int first = std::rand();
    int second = std::rand();
    int third = std::rand();
    g.trail = makecol(third % 255, second % 255, first % 255);
    if (slow_keys_held())
        rest(SLOW_MS);
    read_arrows(g);
    int ahead = move_head(g);
    int open = ahead == g.black || ahead == g.blue;
    if (!open || !within_limits(g)) {
        show_picture();
        rest(HIT_PAUSE_MS);
        return STEER_HIT;
    }
    if (ahead != g.blue)
        return STEER_ON;
    collect(g);
    return blue_left(g) ? STEER_ON : STEER_CLEARED;
}
