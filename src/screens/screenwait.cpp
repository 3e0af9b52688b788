#include "screens/screenwait.h"

#include "display/display.h"
#include "keep/recordstore.h"
#include "keep/settingstore.h"
#include "program/idlewait.h"
#include "screens/mutekey.h"

void screen_wait()
{
    take_mute_key();
    show_picture();
    // Play waits here at every pause and after every hit and level: a switch
    // made in play, and the tries played, are kept now, never inside a frame.
    keep_settings();
    keep_records();
    sleep_until_input();
}
