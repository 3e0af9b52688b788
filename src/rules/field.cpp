#include "rules/field.h"

#include "rules/geometry.h"

static const int BALL_SPEED = 10;
static const int REPLACED_RADIUS = 15;

static int random_y(draws &stream) { return draw(stream) % 420 + 30; }
static int random_x(draws &stream) { return draw(stream) % 580 + 30; }

// 1 when the discs of a and b meet or touch. A ball against itself (or one with the
// same centre) gives a NaN distance, and the ordered test is then false.
static int overlaps(const ball &a, const ball &b)
{
    int reach = a.radius + b.radius;
    return reach >= dist(a.x, a.y, b.x, b.y) ? 1 : 0;
}

static void first_draw(ball *field, int n, int blue, draws &stream)
{
    for (int i = 0; i < n; i++) {
        int y = random_y(stream);
        int x = random_x(stream);
        int radius = draw(stream) % 15 + 15;
        field[i].set_ball(1, BALL_SPEED, radius, x, y, blue);
    }
}

// Ball i is scanned against every ball j = 0..n-1, itself included; an overlap
// re-places it and restarts its scan. Balls already scanned never move again.
static void placement_scan(ball *field, int n, int blue, draws &stream)
{
    int overlap = 0;
    int i = 0;
    int j = 0;
    for (;;) {
        if (overlaps(field[i], field[j]))
            overlap = 1;
        if (j < n)
            j++;
        if (overlap == 1) {
            overlap = 0;
            j = 0;
            int y = random_y(stream);
            int x = random_x(stream);
            field[i].set_ball(1, BALL_SPEED, REPLACED_RADIUS, x, y, blue);
            continue;
        }
        if (j == n) {
            j = 0;
            i++;
        }
        if (i == n)
            return;
    }
}

void setup_field(ball *field, int n, int blue, int green, draws &stream)
{
    first_draw(field, n, blue, stream);
    placement_scan(field, n, blue, stream);
    field[0].color = green;
}
