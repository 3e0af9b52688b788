/*
 * Gives a level's code, and finds the level whose three letters are held down together.
 */
#include "levelcodes.h"

#include <allegro.h>

// complete_code reads three capitals from every entry above FIRST_LEVEL, so none there may be
// null.
static const char *const codes[LAST_LEVEL + 1] = {
    nullptr, nullptr, "KEM", "FIG", "NUB", "JOT", "ZAP", "WIX",
    "DYK", "HUN", "MAQ", "GEV", "TOF", "BRY", "CUZ", "VUD",
};

const char *levelcode(int level)
{
    if (level < FIRST_LEVEL || level > LAST_LEVEL)
        return nullptr;
    return codes[level];
}

static int letter_held(const volatile char *keys, char letter)
{
    return keys[KEY_A + (letter - 'A')] != 0;
}

int complete_code(const volatile char *keys)
{
    // Other keys held as well don't matter; the lowest matching level wins.
    for (int level = FIRST_LEVEL + 1; level <= LAST_LEVEL; level++) {
        const char *code = codes[level];
        if (letter_held(keys, code[0]) && letter_held(keys, code[1]) && letter_held(keys, code[2]))
            return level;
    }
    return 0;
}
