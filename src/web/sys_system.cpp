// The rest of the machine in a web page: rest keeps time by the page's clock,
// failures reach the page through stderr, and the end of the program is made
// explicit for the page to show.
#include "platform/sys_system.h"

#include <emscripten.h>

void sys_fine_timer(bool) {}

void sys_show_failure(const char *) {}

// After main has once yielded to the browser, emscripten's runtime no longer
// sees it return: the end is forced, and the page then shows that the game ended.
int sys_end_program(int status)
{
    emscripten_force_exit(status);
    return status;
}
