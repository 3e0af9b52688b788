#include "sound/sound.h"

#include <allegro.h>

#include "platform/sys_sound.h"

namespace {

// Allegro's full volume, and its pan and pitch for "as recorded".
const int FULL_VOLUME = 255;
const int CENTRE = 128;
const int AS_RECORDED = 1000;
// Allegro's 16-bit samples are unsigned: silence is half way up.
const int UNSIGNED_ZERO = 0x8000;

struct sound_state {
    SAMPLE *samples[EFFECT_COUNT] = {};
    int installed = 0;  // Allegro's sound is installed, with a device or without
    int device = 0;     // and its driver plays to a device
    int muted = 0;
};

sound_state s;

// The effect as an Allegro sample, or null when there is no memory for it.
SAMPLE *make_sample(int effect)
{
    std::vector<int16_t> pcm = synthesize_effect(effect);
    SAMPLE *spl = create_sample(16, 0, EFFECT_RATE, static_cast<int>(pcm.size()));
    if (!spl)
        return nullptr;
    unsigned short *data = static_cast<unsigned short *>(spl->data);
    for (size_t i = 0; i < pcm.size(); i++)
        data[i] = static_cast<unsigned short>(pcm[i] + UNSIGNED_ZERO);
    return spl;
}

}  // namespace

void start_sound()
{
    sys_quiet_sound_library();
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, NULL) != 0)
        return;
    s.installed = 1;
    // No device, or a busy one: Allegro settles for its driver without one,
    // and the game plays on without a sound.
    s.device = digi_card != DIGI_NONE;
    if (!s.device)
        return;
    for (int e = 0; e < EFFECT_COUNT; e++)
        s.samples[e] = make_sample(e);
}

void stop_sound()
{
    if (!s.installed)
        return;
    for (SAMPLE *&spl : s.samples) {
        if (spl)
            destroy_sample(spl);
        spl = nullptr;
    }
    remove_sound();
    s.installed = 0;
    s.device = 0;
}

void play_effect(int effect)
{
    if (s.muted || !s.device || effect < 0 || effect >= EFFECT_COUNT || !s.samples[effect])
        return;
    stop_sample(s.samples[effect]);
    play_sample(s.samples[effect], FULL_VOLUME, CENTRE, AS_RECORDED, 0);
}

int sound_playing_to_device()
{
    return s.device;
}

int sound_muted()
{
    return s.muted;
}

void set_sound_muted(int muted)
{
    s.muted = muted != 0;
    // What is still playing stops with the word: mute means quiet now.
    if (s.muted && s.device)
        for (SAMPLE *spl : s.samples)
            if (spl)
                stop_sample(spl);
}
