#include "program/input.h"
#include "program/quit.h"
#include "screens/menus.h"
#include "screens/screens.h"

const hotspot main_spots[MENU_HOTSPOTS] = {
    {25, 165, 121, 198, CHOICE_PLAY},
    {108, 282, 335, 416, CHOICE_HELP},
    {427, 610, 15, 103, CHOICE_QUIT},
};

int main_step(pressmenu &m, int &choice)
{
    // Asked to end (close button, signal): quit before drawing anything more.
    if (quit_requested) {
        choice = CHOICE_QUIT;
        return 1;
    }
    // R or the pad's top face button: the records, which have no hotspot.
    if (take_pressed(ACT_RECORDS)) {
        choice = CHOICE_RECORDS;
        return 1;
    }
    return menu_step(m, choice);
}

int mainmenu()
{
    return run_menu("art/menu.bmp", main_spots, main_step, CHOICE_QUIT);
}
