#include "windows/pad_makers.h"

// Buttons as Windows numbers them for a maker's pads; every other pad keeps
// the Xbox-style numbering (A 0, B 1, Back 6, Start 7). The top face button
// is 3 on all of them: Y, Triangle, X.
struct maker_buttons {
    unsigned vendor;
    unsigned product;  // ANY_PRODUCT: every pad of the maker
    int bottom, right, select, start;
};
static const unsigned ANY_PRODUCT = 0;

// DualShock 4 and DualSense: Square 0, Cross 1, Circle 2, Triangle 3, L1 4,
// R1 5, L2 6, R2 7, Share or Create 8, Options 9. The Switch Pro Controller:
// B 0, A 1, Y 2, X 3, L 4, R 5, ZL 6, ZR 7, minus 8, plus 9.
static const maker_buttons MAKERS[] = {
    {SONY, ANY_PRODUCT, 1, 2, 8, 9},
    {NINTENDO, SWITCH_PRO, 0, 1, 8, 9},
};

pad_layout maker_layout(unsigned vendor, unsigned product, int sticks, int first_axes, int last_axes)
{
    pad_layout l = xbox_layout(sticks, first_axes, last_axes);
    for (const maker_buttons &m : MAKERS) {
        if (m.vendor != vendor || (m.product != ANY_PRODUCT && m.product != product))
            continue;
        l.choose = pad_button(m.bottom);
        l.back = pad_button(m.right) | pad_button(m.select);
        l.pause = pad_button(m.start);
    }
    return l;
}
