// The game's rand() here is the Windows C runtime's (msvcrt, as mingw-w64 links it).
#include "platform/sys_random.h"

#include "rules/generators.h"

int sys_generator_kind()
{
    return GEN_MSVCRT;
}
