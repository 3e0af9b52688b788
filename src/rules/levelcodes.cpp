/*
 * One table, indexed by level number, serves both ways: from a level to its code and from held
 * letters to a level.
 */
#include "rules/levelcodes.h"

// Entries 0 and 1 are null so that codes[2] is level 2's.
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

static int letter_held(const char held[LETTERS], char letter)
{
    return held[letter - 'A'] != 0;
}

int complete_code(const char held[LETTERS])
{
    // Starts past level 1, whose null entry must not be read through.
    for (int level = FIRST_LEVEL + 1; level <= LAST_LEVEL; level++) {
        const char *code = codes[level];
        if (letter_held(held, code[0]) && letter_held(held, code[1]) && letter_held(held, code[2]))
            return level;
    }
    return 0;
}
