#include "sound/effects.h"

#include <algorithm>
#include <cmath>

namespace {

using wave = std::vector<double>;

const double PI = 3.14159265358979323846;
// Just under -3 dBFS, so no effect clips however the mixer adds them up.
const double PEAK_LIMIT = 0.70;
// How loud an effect sounds: its power over its loudest 50 ms. The events of
// play are equally loud; the menus' ticks and the pause's notes stay quieter,
// under the game rather than over it.
const double LOUDNESS_SECONDS = 0.05;
const double LOUD_RMS = 0.25;
const double QUIET_RMS = 0.10;
// Every tone fades in and out this fast: no click at either end.
const double ATTACK_SECONDS = 0.004;
const double RELEASE_SECONDS = 0.006;

// A few notes of the phrases, in hertz.
const double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.5, E6 = 1318.5, G6 = 1567.98;

// One tone of an effect: from at for len seconds, its pitch gliding from f0
// to f1, with bright times its third harmonic, dying away with time constant decay.
struct tone {
    double at, len, f0, f1, bright, decay;
};

int samples_in(double seconds)
{
    return static_cast<int>(std::lround(seconds * EFFECT_RATE));
}

// The loudness envelope at t seconds into a tone of len seconds.
double envelope(double t, double len, double decay)
{
    double rise = std::min(1.0, t / ATTACK_SECONDS);
    double fall = std::min(1.0, (len - t) / RELEASE_SECONDS);
    return std::max(0.0, rise * fall) * std::exp(-t / decay);
}

void add_tone(wave &w, const tone &k)
{
    int first = samples_in(k.at);
    int n = samples_in(k.len);
    w.resize(std::max<size_t>(w.size(), first + n), 0.0);
    double phase = 0;
    for (int i = 0; i < n; i++) {
        double t = static_cast<double>(i) / EFFECT_RATE;
        phase += 2 * PI * (k.f0 + (k.f1 - k.f0) * t / k.len) / EFFECT_RATE;
        double v = std::sin(phase) + k.bright * std::sin(3 * phase);
        w[first + i] += v * envelope(t, k.len, k.decay);
    }
}

// Notes one after another from the start, each len seconds but the last, which
// rings for last_len.
void add_phrase(wave &w, const std::vector<double> &notes, double len, double last_len, double bright)
{
    double at = 0;
    for (size_t i = 0; i < notes.size(); i++) {
        bool last = i + 1 == notes.size();
        double l = last ? last_len : len;
        add_tone(w, {at, l, notes[i], notes[i], bright, last ? l / 2 : l});
        at += len;
    }
}

// Low rumble for len seconds: white noise from a fixed generator (never the C
// library's rand, whose draws belong to play) through two low-pass stages.
void add_rumble(wave &w, double len, double cutoff, double decay)
{
    int n = samples_in(len);
    w.resize(std::max<size_t>(w.size(), n), 0.0);
    uint32_t x = 0x2545F491u;
    double a = 1 - std::exp(-2 * PI * cutoff / EFFECT_RATE);
    double y1 = 0;
    double y2 = 0;
    for (int i = 0; i < n; i++) {
        x = x * 1664525u + 1013904223u;
        double white = static_cast<double>(x >> 8) / (1 << 23) - 1;
        y1 += a * (white - y1);
        y2 += a * (y1 - y2);
        // The stages take most of the noise's power: made up for here.
        w[i] += 6 * y2 * envelope(static_cast<double>(i) / EFFECT_RATE, len, decay);
    }
}

// Root mean square over the loudest stretch of LOUDNESS_SECONDS (the whole
// effect when it is shorter).
double loudness(const wave &w)
{
    size_t span = std::min(w.size(), static_cast<size_t>(samples_in(LOUDNESS_SECONDS)));
    double sum = 0;
    double best = 0;
    for (size_t i = 0; i < w.size(); i++) {
        sum += w[i] * w[i];
        if (i >= span)
            sum -= w[i - span] * w[i - span];
        best = std::max(best, sum);
    }
    return std::sqrt(best / span);
}

// The wave scaled to the loudness rms, or less where its peak would pass the limit.
std::vector<int16_t> finished(const wave &w, double rms)
{
    double peak = 0;
    for (double v : w)
        peak = std::max(peak, std::fabs(v));
    double gain = std::min(rms / loudness(w), PEAK_LIMIT / peak);
    std::vector<int16_t> out(w.size());
    for (size_t i = 0; i < w.size(); i++)
        out[i] = static_cast<int16_t>(std::lround(w[i] * gain * 32767));
    return out;
}

}  // namespace

std::vector<int16_t> synthesize_effect(int effect)
{
    wave w;
    switch (effect) {
    case EFFECT_CATCH:
        add_tone(w, {0, 0.035, 1760, 1760, 0.3, 0.05});
        add_tone(w, {0.03, 0.06, 2637, 2637, 0.3, 0.03});
        return finished(w, LOUD_RMS);
    case EFFECT_CRASH:
        add_rumble(w, 0.32, 350, 0.09);
        add_tone(w, {0, 0.32, 120, 45, 0, 0.1});
        return finished(w, LOUD_RMS);
    case EFFECT_LEVEL:
        add_phrase(w, {C5, E5, G5, C6}, 0.1, 0.18, 0.15);
        return finished(w, LOUD_RMS);
    case EFFECT_WINNER:
        add_phrase(w, {C5, E5, G5, C6, E5, G5, C6, E6, G6}, 0.12, 0.5, 0.15);
        return finished(w, LOUD_RMS);
    case EFFECT_MOVE:
        add_tone(w, {0, 0.025, 1400, 1400, 0, 0.008});
        return finished(w, QUIET_RMS);
    case EFFECT_CHOOSE:
        add_tone(w, {0, 0.03, 1000, 1000, 0, 0.01});
        add_tone(w, {0.035, 0.035, 1500, 1500, 0, 0.01});
        return finished(w, QUIET_RMS);
    case EFFECT_PAUSE:
        add_phrase(w, {G5, C5}, 0.1, 0.14, 0);
        return finished(w, QUIET_RMS);
    case EFFECT_RESUME:
        add_phrase(w, {C5, G5}, 0.1, 0.14, 0);
        return finished(w, QUIET_RMS);
    default:
        return {};
    }
}
