/*
 * Turns held arrows into one-pixel moves and tests what the head reaches; the balls' active flags
 * carry the outcome from collect_reached to blue_left.
 */
#include "rules/linestep.h"

#include "rules/geometry.h"

int steered_direction(int dir, int up, int down, int left, int right)
{
    if (up)
        dir = DIR_UP;
    if (down)
        dir = DIR_DOWN;
    if (left)
        dir = DIR_LEFT;
    if (right)
        dir = DIR_RIGHT;
    return dir;
}

void direction_step(int dir, int &dx, int &dy)
{
    // Zeroed first, so a dir outside the four values gives no move.
    dx = 0;
    dy = 0;
    if (dir == DIR_UP)
        dy = -1;
    else if (dir == DIR_DOWN)
        dy = 1;
    else if (dir == DIR_LEFT)
        dx = -1;
    else if (dir == DIR_RIGHT)
        dx = 1;
}

int within_limits(int x, int y)
{
    return y > 0 && y <= 479 && x > 0 && x <= 639;
}

int collect_reached(ball *field, int n, int x, int y)
{
    int taken = 0;
    for (int i = 1; i < n; i++) {
        ball &b = field[i];
        if (dist(x, y, b.x, b.y) <= b.radius) {
            // Counted before the flag is cleared: a ball collected earlier but still in reach adds
            // 0.
            taken += b.active == 1;
            b.active = 0;
        }
    }
    return taken;
}

int blue_left(const ball *field, int n)
{
    for (int i = 1; i < n; i++)
        if (field[i].active == 1)
            return 1;
    return 0;
}
