// The three-letter codes of levels 2 to 15: shown when a level begins, held
// together at the difficulty menu to start the next game at that level.
#ifndef LEVELCODES_H
#define LEVELCODES_H

enum { FIRST_LEVEL = 1, LAST_LEVEL = 15 };

// The code of a level, or a null pointer for level 1 and numbers outside 1 to 15.
const char *levelcode(int level);

enum { LETTERS = 26 };

// The lowest level whose three letters are all held (held[0] for A to
// held[25] for Z), whatever else is held; 0 when no code is complete.
int complete_code(const char held[LETTERS]);

#endif
