// Sound on Windows: Allegro's DirectSound driver, which prints nothing of its own.
#include "platform/sys_sound.h"

void sys_quiet_sound_library()
{
}
