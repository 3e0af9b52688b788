// The sound unit on a machine without a sound device, as every headless test
// runs: the game goes on silent, and asking for an effect changes nothing of play.
#include <gtest/gtest.h>

#include "headless.h"
#include "sound/sound.h"

namespace {

TEST(Sound, WithoutADeviceEveryEffectIsSilentAndCostsNoDrawNorWait)
{
    start_sound();
    EXPECT_FALSE(sound_playing_to_device());
    reset_rand_calls();
    reset_rests();
    for (int muted : {0, 1}) {
        set_sound_muted(muted);
        for (int e = -1; e <= EFFECT_COUNT; e++)
            play_effect(e);
    }
    EXPECT_EQ(rand_calls(), 0);
    EXPECT_TRUE(rests().empty());
    stop_sound();
    set_sound_muted(0);
}

TEST(Sound, MuteIsRememberedWithOrWithoutADevice)
{
    for (int installed : {0, 1}) {
        if (installed)
            start_sound();
        set_sound_muted(1);
        EXPECT_EQ(sound_muted(), 1);
        set_sound_muted(0);
        EXPECT_EQ(sound_muted(), 0);
        set_sound_muted(7);
        EXPECT_EQ(sound_muted(), 1) << "any true value mutes, and reads back as 1";
        set_sound_muted(0);
        if (installed)
            stop_sound();
    }
}

}  // namespace
