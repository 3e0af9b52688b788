// Sound on Linux: Allegro's ALSA driver, a module of Debian's Allegro, talks to
// alsa-lib, which prints its errors itself (eight lines for a missing card).
#include "platform/sys_sound.h"

#include <alsa/asoundlib.h>

// alsa-lib's error handler that says nothing: a game without a device plays silent.
static void say_nothing(const char *, int, const char *, int, const char *, ...)
{
}

void sys_quiet_sound_library()
{
    snd_lib_error_set_handler(say_nothing);
}
