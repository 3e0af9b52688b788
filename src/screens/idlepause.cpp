#include "screens/idlepause.h"

#include "display/display.h"
#include "program/idlewait.h"
#include "screens/mutekey.h"

void idle_pause()
{
    take_mute_key();
    show_picture();
    sleep_until_input();
}
