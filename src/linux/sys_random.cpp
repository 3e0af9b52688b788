// The game's rand() here is glibc's.
#include "platform/sys_random.h"

#include "rules/generators.h"

int sys_generator_kind()
{
    return GEN_GLIBC;
}
