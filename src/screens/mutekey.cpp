#include "screens/mutekey.h"

#include "display/display.h"
#include "keep/settingstore.h"
#include "program/input.h"
#include "sound/sound.h"

static int spelling = 0;

void take_mute_key()
{
    if (!take_pressed(ACT_MUTE) || spelling)
        return;
    set_sound_muted(!sound_muted());
    note_mute(sound_muted());
    show_sound_note(sound_muted());
}

void letters_spell_codes(int on)
{
    // An M of a code held as the menu goes must not mute the game it starts.
    take_pressed(ACT_MUTE);
    spelling = on;
}
