#include "keep/settingstore.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "keep/keep.h"
#include "platform/sys_store.h"

namespace {

// The program's one store, as read at start with the player's changes since.
struct store_state {
    int open = 0;            // there is a store and start_settings has read it
    int told_unwritable = 0;  // its one line about a failed write has been said
    settings stored;
};

store_state store;

// The player's changes, noted on whichever thread makes them.
std::atomic<int> noted[SETTING_COUNT] = {{SETTING_UNSET}, {SETTING_UNSET}};
std::atomic<int> changed{0};

}  // namespace

// What the store holds; all unset when it holds nothing readable, said in one line.
static settings read_store(const std::string &where)
{
    std::string text;
    std::string reason;
    settings s;
    int found = sys_read_store(KEEP_SETTINGS, text, SETTINGS_MAX_BYTES, reason);
    if (found == STORE_FAILED)
        say_about_store("cannot read the settings in", where, reason + "; they are written anew at the next change");
    else if (found == STORE_READ && !parse_settings(text, s, reason))
        say_about_store("ignoring the damaged settings in", where, reason + "; they are written anew at the next change");
    return s;
}

settings start_settings(const settings &asked)
{
    std::string where;
    store = store_state();
    if (!sys_store_place(KEEP_SETTINGS, where)) {
        std::fprintf(stderr, "catchline: settings are not kept: %s\n", where.c_str());
        return asked;
    }
    store.stored = read_store(where);
    store.open = 1;
    return overlay(store.stored, asked);
}

// Notes a choice the player made in the game (F11, Alt+Enter, M), written at
// the next keep_settings. Safe on any thread, Allegro's input thread included.
static void note_setting(int id, int value)
{
    noted[id].store(value);
    changed.store(1);
}

void note_fullscreen(int fullscreen)
{
    note_setting(SET_FULLSCREEN, fullscreen ? SETTING_ON : SETTING_OFF);
}

void note_mute(int muted)
{
    note_setting(SET_MUTE, muted ? SETTING_ON : SETTING_OFF);
}

void keep_settings()
{
    if (!changed.exchange(0) || !store.open)
        return;
    settings before = store.stored;
    for (int id = 0; id < SETTING_COUNT; id++) {
        int v = noted[id].exchange(SETTING_UNSET);
        if (v != SETTING_UNSET)
            store.stored.value[id] = v;
    }
    // Switched there and back between two safe moments: nothing to write.
    if (std::equal(before.value, before.value + SETTING_COUNT, store.stored.value))
        return;
    std::string reason;
    if (sys_write_store(KEEP_SETTINGS, format_settings(store.stored), reason) == 0 || store.told_unwritable)
        return;
    std::string where;
    sys_store_place(KEEP_SETTINGS, where);
    say_about_store("cannot keep the settings in", where, reason + "; the game plays on without them");
    store.told_unwritable = 1;
}
