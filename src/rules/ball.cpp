/*
 * Steps a ball by whole pixels; bounce flips only the signs of its speeds, so their size stays as
 * set_ball left it.
 */
#include "rules/ball.h"

void ball::set_ball(int nactive, int nspeed, int nradius, int nx, int ny, int ncolor)
{
    // Speed 7 gives 7 / 2 = 3 on both axes.
    active = nactive;
    speed = nspeed;
    radius = nradius;
    x = nx;
    y = ny;
    color = ncolor;
    xspeed = nspeed / 2;
    yspeed = nspeed / 2;
}

void ball::bounce(char axis)
{
    if (axis == 'x')
        xspeed = -xspeed;
    if (axis == 'y')
        yspeed = -yspeed;
    if (axis == 'b') {
        xspeed = -xspeed;
        yspeed = -yspeed;
    }
}

void ball::update()
{
    if (active == 1) {
        x += xspeed;
        y += yspeed;
    }
}
