// M at the screens: once per press, sound off then on, the window saying
// which, and nothing at the difficulty menu, where M is a code's letter.
#include <gtest/gtest.h>

#include <chrono>

#include "display/display.h"
#include "display/picture.h"
#include "headless.h"
#include "program/input.h"
#include "screens/mutekey.h"
#include "sound/sound.h"

namespace {

const int BLUE = 32;

class MuteKey : public testing::Test {
protected:
    void SetUp() override
    {
        release_input();
        set_sound_muted(0);
        fill_picture(BLUE);
    }
    void TearDown() override
    {
        letters_spell_codes(0);
        set_sound_muted(0);
        release_input();
        // The next test finds the window showing the picture again.
        ASSERT_TRUE(note_gone(3)) << "the note stayed";
    }
    static void press_m()
    {
        note_key_press(KEY_M);
        note_key_press(KEY_M | 0x80);
    }
    // Shows the picture again and again until the note is gone, for at most seconds.
    static bool note_gone(double seconds)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            prepare_picture_to_show();
            if (picture_to_show() == game_picture())
                return true;
        }
        return false;
    }
};

TEST_F(MuteKey, EachPressTurnsTheSoundOffOrOnAndTheWindowSaysSo)
{
    for (int expected : {1, 0, 1}) {
        SCOPED_TRACE(expected);
        press_m();
        take_mute_key();
        EXPECT_EQ(sound_muted(), expected);
        EXPECT_NE(picture_to_show(), game_picture()) << "no note";
        EXPECT_EQ(count_in_rows(game_picture(), 0, 479, BLUE), 640 * 480) << "the picture changed";
    }
    take_mute_key();
    EXPECT_EQ(sound_muted(), 1) << "no press, no change";
}

// Auto-repeat sends presses without a release: one change for the whole hold.
TEST_F(MuteKey, AHeldKeyMutesOnce)
{
    for (int i = 0; i < 5; i++) {
        note_key_press(KEY_M);
        take_mute_key();
    }
    EXPECT_EQ(sound_muted(), 1);
    note_key_press(KEY_M | 0x80);
    press_m();
    take_mute_key();
    EXPECT_EQ(sound_muted(), 0) << "a new press after the release counts";
}

// At the difficulty menu M spells codes: pressed there, it mutes nothing,
// neither there nor in the game the menu leads to.
TEST_F(MuteKey, WhileLettersSpellCodesMIsLetGo)
{
    letters_spell_codes(1);
    press_m();
    take_mute_key();
    EXPECT_EQ(sound_muted(), 0);
    press_m();
    letters_spell_codes(0);
    take_mute_key();
    EXPECT_EQ(sound_muted(), 0) << "an M pressed at the menu counted afterwards";
    press_m();
    take_mute_key();
    EXPECT_EQ(sound_muted(), 1);
}

}  // namespace
