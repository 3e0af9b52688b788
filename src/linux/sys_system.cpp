// The rest of the machine on Linux: a terminal shows failures, and main's
// return ends the program.
#include "platform/sys_system.h"

// rest sleeps in select(), which the kernel already times to the microsecond.
void sys_fine_timer(bool) {}

// The line on stderr is all: a desktop launcher logs it.
void sys_show_failure(const char *) {}

int sys_end_program(int status)
{
    return status;
}
