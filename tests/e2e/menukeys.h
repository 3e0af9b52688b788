// The menus' highlight as the window shows it, for the keyboard and pad tests.
#ifndef MENUKEYS_H
#define MENUKEYS_H

#include <string>

#include "harness.h"

// A hotspot's bounds in the picture (the bounds themselves lie outside it).
struct spot {
    int l, t, r, b;
};
constexpr spot PLAY_SPOT{25, 121, 165, 198};
constexpr spot HELP_SPOT{108, 335, 282, 416};
constexpr spot QUIT_SPOT{427, 15, 610, 103};
constexpr spot EASY_SPOT{37, 175, 166, 239};
constexpr spot NORMAL_SPOT{252, 257, 365, 362};
constexpr spot HARD_SPOT{419, 338, 595, 426};

// 1 when s is the idle quadrant of the press sheet (a path) with the
// highlight's white frame on sp's bounds and one pixel outside them, and every
// other pixel exactly the art's.
bool lit_on(const shot &s, const std::string &sheet_path, spot sp);

// The preloaded pad (fakepad.cpp): CATCHLINE_FAKEPAD_LIB, or next to this test binary.
std::string fakepad_library();

#endif
