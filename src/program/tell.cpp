/*
 * Writes the line to stderr first, then hands it to the platform.
 */
#include "program/tell.h"

#include <cstdio>

#include "platform/sys_system.h"

void tell_player(const std::string &line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    sys_show_failure(line.c_str());
}
