#include "rules/motion.h"

#include "rules/geometry.h"

// Keeps one coordinate of b from low to high, bouncing it on that axis where it
// went past either end.
static void keep_within(ball &b, int &pos, int low, int high, char axis)
{
    if (pos < low) {
        b.bounce(axis);
        pos = low;
    }
    if (pos > high) {
        b.bounce(axis);
        pos = high;
    }
}

// Row 0 and column 0 stay uncovered; row 479 and column 639 may be covered.
void wall_pass(ball *field, int n)
{
    for (int i = 0; i < n; i++) {
        ball &b = field[i];
        keep_within(b, b.y, b.radius + 1, 479 - b.radius, 'y');
        keep_within(b, b.x, b.radius + 1, 639 - b.radius, 'x');
    }
}

// Contact included. Written as an ordered test so that a NaN distance (a ball
// against itself) never counts as touching. Balls farther apart than their
// reach on either axis are farther apart still: no need for the root's 25
// Newton steps, which never cross a whole number (the geometry's tests).
static int touching(const ball &a, const ball &b)
{
    int reach = a.radius + b.radius;
    if (a.x - b.x > reach || b.x - a.x > reach || a.y - b.y > reach || b.y - a.y > reach)
        return 0;
    return dist(a.x, a.y, b.x, b.y) <= reach ? 1 : 0;
}

void pair_pass(ball *field, int n)
{
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) {
            ball &a = field[i];
            ball &b = field[j];
            if (a.active != 1 || b.active != 1 || !touching(a, b))
                continue;
            if (a.xspeed != b.xspeed) {
                a.bounce('x');
                b.bounce('x');
            }
            if (a.yspeed != b.yspeed) {
                a.bounce('y');
                b.bounce('y');
            }
            if (touching(a, b)) {
                a.update();
                b.update();
            }
        }
    }
}

void update_pass(ball *field, int n)
{
    for (int i = 0; i < n; i++)
        field[i].update();
}
