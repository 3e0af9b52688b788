// The game's sound effects, made by code: each one a short run of 16-bit mono
// samples at one rate, the same on every run and every machine. Free of
// Allegro; the sound unit turns them into samples to play.
#ifndef EFFECTS_H
#define EFFECTS_H

#include <cstdint>
#include <vector>

// What the screens can ask to hear, one sound each.
enum effect_name {
    EFFECT_CATCH,     // blue balls collected in a frame: a bright blip
    EFFECT_CRASH,     // the line stopped: a dull thud
    EFFECT_LEVEL,     // a level finished: a short rising phrase
    EFFECT_WINNER,    // the winner screen: a longer phrase
    EFFECT_MOVE,      // a menu's highlight moved: a quiet tick
    EFFECT_CHOOSE,    // a menu choice made: a quiet double tick
    EFFECT_PAUSE,     // the game paused: two soft notes going down
    EFFECT_RESUME,    // and going on again: the same two going up
    EFFECT_COUNT
};

// Samples a second in every effect.
const int EFFECT_RATE = 16000;

// The effect's samples, signed, never louder than -3 dBFS.
std::vector<int16_t> synthesize_effect(int effect);

#endif
