// Sound in a page: Allegro's web driver over Web Audio, which prints nothing of its own.
#include "platform/sys_sound.h"

void sys_quiet_sound_library()
{
}
