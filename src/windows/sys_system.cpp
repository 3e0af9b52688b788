// The rest of the machine on Windows: the console the game was started from,
// the system timer's resolution, a message box for failures, main's return as
// the program's end, and nothing asks from outside the window.
#include "platform/sys_system.h"

#include "platform/sys_request.h"

#include <allegro.h>
#include <winalleg.h>

#include <cstdio>

#include "windows/console.h"

// Whether the standard handle which leads somewhere: a console, or the pipe
// or file it was redirected to.
static bool leads_somewhere(DWORD which)
{
    HANDLE h = GetStdHandle(which);
    return h != NULL && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

// The standard streams the game pointed at the console it joined.
static bool out_joined = false;
static bool err_joined = false;

// A GUI program started from a console is given no standard output there:
// what the command line asks to print (--help, --check-replay and the rest)
// would go nowhere. stdout and stderr that lead nowhere go to the console of
// the program that started the game, when it has one; a pipe or a file stays
// as it is. (Wine gives a GUI program its parent's console already.)
static bool join_parent_console()
{
    bool out = leads_somewhere(STD_OUTPUT_HANDLE);
    bool err = leads_somewhere(STD_ERROR_HANDLE);
    if (out && err)
        return false;
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
        return false;
    out_joined = !out && std::freopen("CONOUT$", "w", stdout);
    err_joined = !err && std::freopen("CONOUT$", "w", stderr);
    return true;
}

// Joined before main, so that even what main prints first reaches the console.
static bool joined_console = join_parent_console();

void leave_console()
{
    if (!joined_console)
        return;
    // Nowhere, as before the console was joined: a handle of the console
    // left open would outlive it.
    if (out_joined)
        std::freopen("NUL", "w", stdout);
    if (err_joined)
        std::freopen("NUL", "w", stderr);
    FreeConsole();
    joined_console = out_joined = err_joined = false;
}

// Allegro's rest is Sleep, which waits whole ticks of the system timer (15.6 ms
// by default): ask for 1 ms ticks while the game runs, so HARD's 2 ms holds.
void sys_fine_timer(bool on)
{
    if (on)
        timeBeginPeriod(1);
    else
        timeEndPeriod(1);
}

// Started from a shortcut there is no console to print to: the player sees a
// message box in any case.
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
