// The game's rand() here is musl's (emscripten's C library).
#include "platform/sys_random.h"

#include "rules/generators.h"

int sys_generator_kind()
{
    return GEN_MUSL;
}
