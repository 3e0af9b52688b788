// M, which turns the sound off and on from any screen but the difficulty
// menu, where letters spell level codes (M is in two of them).
#ifndef MUTEKEY_H
#define MUTEKEY_H

// Takes an M pressed since the last look: the effects fall silent or come
// back, and the window says which for about a second. While the letters spell
// codes, an M pressed is let go instead.
void take_mute_key();

// Whether the letter keys spell level codes now (the difficulty menu shows):
// M then mutes nothing, neither now nor when the menu is gone.
void letters_spell_codes(int on);

#endif
