#include "screens/menus.h"

#include <allegro.h>

#include "display/display.h"
#include "program/input.h"
#include "program/quit.h"
#include "rules/levelcodes.h"
#include "screens/mutekey.h"
#include "screens/screens.h"

int glolevel = 1;

const hotspot difi_spots[MENU_HOTSPOTS] = {
    {37, 166, 175, 239, 0},
    {252, 365, 257, 362, 1},
    {419, 595, 338, 426, 2},
};

// The letter keys held now, A to Z, as the level codes read them.
static void held_letters(char held[LETTERS])
{
    for (int i = 0; i < LETTERS; i++)
        held[i] = key[KEY_A + i] != 0;
}

int difi_step(pressmenu &m, int &choice)
{
    // Asked to end (close button, signal) leaves like Escape, on the way to quit.
    if ((actions_held() & ACT_BACK) || quit_requested) {
        choice = NO_GAME;
        return 1;
    }
    if (menu_step(m, choice))
        return 1;
    // Codes are read only here; the menu gives no sign that one was taken.
    char held[LETTERS];
    held_letters(held);
    int level = complete_code(held);
    if (level)
        glolevel = level;
    return 0;
}

int difimenu()
{
    offer_code_entry(1);
    letters_spell_codes(1);
    int choice = run_menu("art/dificulty.bmp", difi_spots, difi_step, NO_GAME);
    letters_spell_codes(0);
    offer_code_entry(0);
    return choice;
}
