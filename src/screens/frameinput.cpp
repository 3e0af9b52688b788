#include "screens/frameinput.h"

#include "display/display.h"
#include "program/input.h"

// The action bits of the directions are the replay's own key bits.
static_assert(int(ACT_UP) == int(REPLAY_UP) && int(ACT_DOWN) == int(REPLAY_DOWN) &&
                  int(ACT_LEFT) == int(REPLAY_LEFT) && int(ACT_RIGHT) == int(REPLAY_RIGHT),
              "a frame's directions are kept as they are read");

int frame_directions(game &g)
{
    if (g.replaying)
        return g.frame_keys & ACT_DIRECTIONS;
    int held = actions_held() & ACT_DIRECTIONS;
    g.frame_keys |= held;
    return held;
}

// In play, the keys as held now, noted under bit; replaying, the frame's bit.
static int frame_key(game &g, int held_now, int bit)
{
    if (g.replaying)
        return (g.frame_keys & bit) != 0;
    if (held_now)
        g.frame_keys |= bit;
    return held_now;
}

int frame_slow(game &g)
{
    return frame_key(g, !g.replaying && slow_keys_held(), REPLAY_SLOW);
}

int frame_freeze(game &g)
{
    return frame_key(g, !g.replaying && freeze_keys_held(), REPLAY_FREEZE);
}

void frame_rest(game &g, int ms)
{
    if (g.replaying)
        g.owed_ms += ms;
    else
        rest(ms);
}

void frame_show(game &g, int whole)
{
    if (g.replaying)
        return;
    if (whole)
        show_picture();
    else
        show_frame();
}
