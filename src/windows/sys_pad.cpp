// Pads on Windows: Allegro lists them once, through DirectInput (or WinMM),
// and reads a pad that was pulled out as if it rested. WinMM still says which
// of its pads answer; when one that answered at the last look stops, it has
// gone. A pad that only DirectInput knows is never reported gone.
#include "platform/sys_pad.h"

#include <allegro.h>
#include <winalleg.h>
#include <mmsystem.h>

#include <vector>

// Asking a WinMM id with nothing behind it can take milliseconds: only the
// ids that answered at the last look are asked again.
static std::vector<UINT> answering;

static int answers(UINT id)
{
    JOYINFOEX info;
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNALL;
    return joyGetPosEx(id, &info) == JOYERR_NOERROR;
}

void sys_pads_found(int count)
{
    answering.clear();
    if (count == 0)
        return;
    UINT devices = joyGetNumDevs();
    for (UINT id = 0; id < devices; id++)
        if (answers(id))
            answering.push_back(id);
}

int sys_pads_still_there()
{
    for (UINT id : answering)
        if (!answers(id))
            return 0;
    return 1;
}
