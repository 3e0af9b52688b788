// The rest of the machine on Windows: the system timer's resolution, a message
// box for failures, main's return as the program's end, and nothing asks from
// outside the window.
#include "platform/sys_system.h"

#include "platform/sys_request.h"

#include <allegro.h>
#include <winalleg.h>

// Allegro's rest is Sleep, which waits whole ticks of the system timer (15.6 ms
// by default): ask for 1 ms ticks while the game runs, so HARD's 2 ms holds.
void sys_fine_timer(bool on)
{
    if (on)
        timeBeginPeriod(1);
    else
        timeEndPeriod(1);
}

// No console to print to: the player sees a message box.
void sys_show_failure(const char *line)
{
    MessageBoxA(NULL, line, "catchline", MB_OK | MB_ICONERROR);
}

int sys_end_program(int status)
{
    return status;
}

// No page beside the window to ask for a replay.
int sys_take_replay_request(std::string &)
{
    return 0;
}
