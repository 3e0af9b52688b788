#include "screens/steer.h"

#include "display/display.h"
#include "program/input.h"
#include "rules/linestep.h"
#include "screens/frameinput.h"
#include "sound/sound.h"

static const int HIT_PAUSE_MS = 1000;
static const int SLOW_MS = 100;

// Moves the head one pixel and returns the pixel one further on, from the game's picture.
static int move_head(game &g)
{
    int dx;
    int dy;
    direction_step(g.dir, dx, dy);
    g.hx += dx;
    g.hy += dy;
    return getpixel(g.out, g.hx + dx, g.hy + dy);
}

int steer(game &g)
{
    int first = draw(g.stream);
    int second = draw(g.stream);
    int third = draw(g.stream);
    g.trail = makecol(third % 255, second % 255, first % 255);
    if (frame_slow(g)) {
        g.try_assisted = 1;
        frame_rest(g, SLOW_MS);
    }
    int held = frame_directions(g);
    g.dir = steered_direction(g.dir, held & ACT_UP, held & ACT_DOWN, held & ACT_LEFT, held & ACT_RIGHT);
    int ahead = move_head(g);
    int open = ahead == g.black || ahead == g.blue;
    if (!open || !within_limits(g.hx, g.hy)) {
        play_effect(EFFECT_CRASH);
        frame_show(g, 1);
        frame_rest(g, HIT_PAUSE_MS);
        return STEER_HIT;
    }
    if (ahead != g.blue)
        return STEER_ON;
    // However many balls went in this frame, the player hears one catch.
    if (collect_reached(g.field.data(), g.n, g.hx, g.hy))
        play_effect(EFFECT_CATCH);
    return blue_left(g.field.data(), g.n) ? STEER_ON : STEER_CLEARED;
}
