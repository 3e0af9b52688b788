// The rest of the machine on Linux: the frame waits' timer slack, a terminal
// shows failures, main's return ends the program, and nothing asks from
// outside the window.
#include "platform/sys_system.h"

#include "platform/sys_request.h"

#include <sys/prctl.h>

// Allegro's rest is a gettimeofday and one select() for the whole wait. The
// kernel lets a sleeping thread wake up to its timer slack late (50 us by
// default), which at HARD's 2 ms is 2.5 % of every frame: the game's thread
// asks for the least slack there is, 1 ns (select still allows itself 0.1 % of
// the wait). Asking for 0 puts the default back.
void sys_fine_timer(bool on)
{
    prctl(PR_SET_TIMERSLACK, on ? 1UL : 0UL, 0UL, 0UL, 0UL);
}

// The line on stderr is all: a desktop launcher logs it.
void sys_show_failure(const char *) {}

int sys_end_program(int status)
{
    return status;
}

// No page beside the window to ask for a replay.
int sys_take_replay_request(std::string &)
{
    return 0;
}
