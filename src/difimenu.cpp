#include "menus.h"

#include "display.h"
#include "gameplay.h"
#include "levelcodes.h"
#include "platform.h"

int glolevel = 1;

const hotspot difi_spots[MENU_HOTSPOTS] = {
    {37, 166, 175, 239, 0},
    {252, 365, 257, 362, 1},
    {419, 595, 338, 426, 2},
};

int difi_step(pressmenu &m, int &choice)
{
    // Asked to end (close button, signal) leaves like Escape, on the way to quit.
    if (key[KEY_ESC] || quit_requested) {
        choice = NO_GAME;
        return 1;
    }
    if (menu_step(m, choice))
        return 1;
    // Codes are read only here; the menu gives no sign that one was taken.
    int level = complete_code(key);
    if (level)
        glolevel = level;
    return 0;
}

int difimenu()
{
    if (quit_requested)
        return NO_GAME;
    pressmenu m = open_menu("art/dificulty.bmp", difi_spots, game_picture());
    int choice = NO_GAME;
    while (!difi_step(m, choice))
        idle_pause();
    close_menu(m);
    return choice;
}
