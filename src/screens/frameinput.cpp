#include "screens/frameinput.h"

#include "display/display.h"
#include "program/input.h"

// The action bits of the directions are the replay's own key bits.
static_assert(ACT_UP == REPLAY_UP && ACT_DOWN == REPLAY_DOWN && ACT_LEFT == REPLAY_LEFT &&
                  ACT_RIGHT == REPLAY_RIGHT,
              "a frame's directions are kept as they are read");

int frame_directions(game &g)
{
    if (g.replaying)
        return g.frame_keys & ACT_DIRECTIONS;
    int held = actions_held() & ACT_DIRECTIONS;
    g.frame_keys |= held;
    return held;
}

int frame_slow(game &g)
{
    if (!g.replaying && slow_keys_held())
        g.frame_keys |= REPLAY_SLOW;
    return (g.frame_keys & REPLAY_SLOW) != 0;
}

int frame_freeze(game &g)
{
    if (!g.replaying && freeze_keys_held())
        g.frame_keys |= REPLAY_FREEZE;
    return (g.frame_keys & REPLAY_FREEZE) != 0;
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
