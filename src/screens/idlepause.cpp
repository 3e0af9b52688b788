#include "screens/idlepause.h"

#include "display/display.h"
#include "program/idlewait.h"

void idle_pause()
{
    show_picture();
    sleep_until_input();
}
