// Pads on Windows: Allegro's WinMM driver, asked for by name, numbers the
// pads as WinMM's ids come, so the ids, and with them each pad's maker, are
// known for every pad the game reads (DirectInput, Allegro's first choice,
// lists the pads in an order of its own). Allegro reads a pad that was pulled
// out as if it rested; WinMM still says which of its pads answer: when one
// that answered at the last look stops, it has gone.
#include "platform/sys_pad.h"

#include <allegro.h>
#include <winalleg.h>
#include <mmsystem.h>

#include <vector>

#include "windows/pad_makers.h"

static std::vector<pad_layout> layouts;

// Asking a WinMM id with nothing behind it can take milliseconds: only the
// ids that answered at the last look are asked again.
static std::vector<UINT> answering;

static MMRESULT position(UINT id)
{
    JOYINFOEX info;
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNALL;
    return joyGetPosEx(id, &info);
}

// What Allegro made of its pad n: the ids of the maker and the sticks.
static pad_layout layout_of(int n, const JOYCAPS &caps)
{
    const JOYSTICK_INFO &pad = joy[n];
    int last = pad.num_sticks > 0 ? pad.num_sticks - 1 : 0;
    return maker_layout(caps.wMid, caps.wPid, pad.num_sticks, pad.stick[0].num_axis, pad.stick[last].num_axis);
}

int sys_pad_driver()
{
    return JOY_TYPE_WIN32;
}

// The ids Allegro's WinMM driver took, in its order: those that tell their
// capabilities and are not unplugged.
void sys_pads_found(int count)
{
    layouts.clear();
    answering.clear();
    UINT devices = joyGetNumDevs();
    for (UINT id = 0; id < devices && static_cast<int>(layouts.size()) < count; id++) {
        JOYCAPS caps;
        if (joyGetDevCaps(id, &caps, sizeof caps) != JOYERR_NOERROR)
            continue;
        MMRESULT r = position(id);
        if (r == JOYERR_UNPLUGGED)
            continue;
        layouts.push_back(layout_of(static_cast<int>(layouts.size()), caps));
        if (r == JOYERR_NOERROR)
            answering.push_back(id);
    }
}

const pad_layout &sys_pad_layout(int n)
{
    static const pad_layout none = no_pad_layout();
    return n >= 0 && n < static_cast<int>(layouts.size()) ? layouts[n] : none;
}

int sys_pads_still_there()
{
    for (UINT id : answering)
        if (position(id) != JOYERR_NOERROR)
            return 0;
    return 1;
}
