// The effects as the game makes them: never clipping, short, small, equally
// loud by kind, and each one recognisably itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "headless.h"
#include "sound/effects.h"

namespace {

// -3 dBFS of a 16-bit sample.
const int PEAK_LIMIT = 23197;

double seconds(const std::vector<int16_t> &s)
{
    return static_cast<double>(s.size()) / EFFECT_RATE;
}

// Decibels of the root mean square over the loudest 50 ms (or the whole effect).
double loudness_db(const std::vector<int16_t> &s)
{
    size_t span = std::min(s.size(), static_cast<size_t>(EFFECT_RATE / 20));
    double best = 0;
    for (size_t start = 0; start + span <= s.size(); start += 16) {
        double sum = 0;
        for (size_t i = start; i < start + span; i++)
            sum += static_cast<double>(s[i]) * s[i];
        best = std::max(best, sum / span);
    }
    return 10 * std::log10(best / (32768.0 * 32768.0));
}

// Sign changes a second in [from, to) seconds: higher for a brighter sound.
double crossings_per_second(const std::vector<int16_t> &s, double from, double to)
{
    size_t a = static_cast<size_t>(from * EFFECT_RATE);
    size_t b = std::min(s.size(), static_cast<size_t>(to * EFFECT_RATE));
    int n = 0;
    int last = 0;
    for (size_t i = a; i < b; i++) {
        // Small values near zero do not count, so a fading tail adds no noise.
        int sign = s[i] > 64 ? 1 : s[i] < -64 ? -1 : 0;
        if (sign && last && sign != last)
            n++;
        if (sign)
            last = sign;
    }
    return n / (static_cast<double>(b - a) / EFFECT_RATE);
}

const int EVENTS[] = {EFFECT_CATCH, EFFECT_CRASH, EFFECT_LEVEL, EFFECT_WINNER};
const int QUIET[] = {EFFECT_MOVE, EFFECT_CHOOSE, EFFECT_PAUSE, EFFECT_RESUME};

TEST(Effects, NoneClipsEachIsShortAndAllAreSmall)
{
    const struct {
        int effect;
        double shortest, longest;  // seconds
    } cases[] = {
        {EFFECT_CATCH, 0.04, 0.15}, {EFFECT_CRASH, 0.2, 0.5},  {EFFECT_LEVEL, 0.3, 0.8},
        {EFFECT_WINNER, 0.9, 2.0},  {EFFECT_MOVE, 0.01, 0.05}, {EFFECT_CHOOSE, 0.03, 0.1},
        {EFFECT_PAUSE, 0.15, 0.4},  {EFFECT_RESUME, 0.15, 0.4},
    };
    size_t bytes = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.effect);
        std::vector<int16_t> s = synthesize_effect(c.effect);
        ASSERT_FALSE(s.empty());
        EXPECT_GE(seconds(s), c.shortest);
        EXPECT_LE(seconds(s), c.longest);
        int peak = 0;
        for (int16_t v : s)
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LE(peak, PEAK_LIMIT);
        EXPECT_GT(peak, PEAK_LIMIT / 8) << "audible at all";
        // Starts and ends at rest: no click at either end.
        EXPECT_LT(std::abs(s.front()), 300);
        EXPECT_LT(std::abs(s.back()), 300);
        bytes += s.size() * sizeof s[0];
    }
    EXPECT_LT(bytes, 100u * 1024) << "well under 200 kB in all";
    EXPECT_TRUE(synthesize_effect(EFFECT_COUNT).empty());
}

// Play's events are about equally loud; the menus' ticks and the pause's notes
// sit clearly under them, but not so far that they vanish.
TEST(Effects, EventsAreEquallyLoudAndTheRestQuieter)
{
    double lo = 0, hi = -200, sum = 0;
    for (int e : EVENTS) {
        double db = loudness_db(synthesize_effect(e));
        lo = std::min(lo, db);
        hi = std::max(hi, db);
        sum += db;
    }
    EXPECT_LT(hi - lo, 2.0) << "events from " << lo << " to " << hi << " dBFS";
    double events = sum / 4;
    for (int e : QUIET) {
        SCOPED_TRACE(e);
        double db = loudness_db(synthesize_effect(e));
        EXPECT_GT(events - db, 5.0);
        EXPECT_LT(events - db, 12.0);
    }
}

// What makes each one itself: the catch bright, the crash dull, the phrases
// rising, the pause's notes going down and the resume's up, the winner's
// phrase longer than a level's. A sign change a second is two per cycle of
// the strongest pitch.
TEST(Effects, EachSoundsLikeWhatItSays)
{
    std::vector<int16_t> catch_blip = synthesize_effect(EFFECT_CATCH);
    std::vector<int16_t> crash = synthesize_effect(EFFECT_CRASH);
    std::vector<int16_t> level = synthesize_effect(EFFECT_LEVEL);
    std::vector<int16_t> winner = synthesize_effect(EFFECT_WINNER);
    EXPECT_GT(crossings_per_second(catch_blip, 0, seconds(catch_blip)), 3000);
    EXPECT_LT(crossings_per_second(crash, 0, seconds(crash)), 800);
    const struct {
        int effect;
        double first_from, first_to, last_from, last_to;  // two notes, in seconds
        double ratio;  // the second's pitch over the first's, about
    } notes[] = {
        {EFFECT_LEVEL, 0, 0.1, 0.3, 0.45, 2.0},   {EFFECT_WINNER, 0, 0.12, 0.96, 1.4, 3.0},
        {EFFECT_PAUSE, 0, 0.1, 0.1, 0.24, 0.667}, {EFFECT_RESUME, 0, 0.1, 0.1, 0.24, 1.5},
        {EFFECT_CHOOSE, 0, 0.03, 0.035, 0.07, 1.5},
    };
    for (const auto &n : notes) {
        SCOPED_TRACE(n.effect);
        std::vector<int16_t> s = synthesize_effect(n.effect);
        double ratio = crossings_per_second(s, n.last_from, n.last_to) /
                       crossings_per_second(s, n.first_from, n.first_to);
        EXPECT_NEAR(ratio, n.ratio, n.ratio * 0.1);
    }
    EXPECT_GT(seconds(winner), seconds(level) + 0.5);
    EXPECT_LT(seconds(synthesize_effect(EFFECT_MOVE)), seconds(synthesize_effect(EFFECT_CHOOSE)));
}

// The same samples on every run, and not one draw from the C library's rand,
// whose sequence belongs to play.
TEST(Effects, MadeAlikeEveryTimeWithoutRand)
{
    reset_rand_calls();
    for (int e = 0; e < EFFECT_COUNT; e++) {
        SCOPED_TRACE(e);
        EXPECT_EQ(synthesize_effect(e), synthesize_effect(e));
    }
    EXPECT_EQ(rand_calls(), 0);
    EXPECT_EQ(srand_calls(), 0);
}

}  // namespace
