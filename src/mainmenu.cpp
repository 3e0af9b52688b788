#include "display.h"
#include "gameplay.h"
#include "platform.h"
#include "menus.h"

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
    return menu_step(m, choice);
}

int mainmenu()
{
    // Asked to end between two screens: not even the picture is loaded.
    if (quit_requested)
        return CHOICE_QUIT;
    pressmenu m = open_menu("art/menu.bmp", main_spots, game_picture());
    int choice = CHOICE_QUIT;
    while (!main_step(m, choice))
        idle_pause();
    close_menu(m);
    return choice;
}
