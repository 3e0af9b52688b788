// One ball of the field: a plain record that play reads and writes directly.
#ifndef BALL_H
#define BALL_H

class ball {
public:
    int active;  // 1 while in play, 0 once collected
    int radius;
    int x, y;    // centre, screen coordinates
    int xspeed, yspeed;
    int speed;   // as given to set_ball; kept, never read again
    int color;   // pixel value

    // Sets every field; both speeds become speed / 2, truncated toward zero.
    void set_ball(int nactive, int nspeed, int nradius, int nx, int ny, int ncolor);
    // Reverses 'x', 'y' or 'b' (both) speeds; any other character changes nothing.
    void bounce(char axis);
    // One step along the speeds, only while active is exactly 1.
    void update();
};

#endif
