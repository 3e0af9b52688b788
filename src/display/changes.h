// Which pixels of the picture the window must be sent: pure arithmetic over
// rows of palette indices, shared by the desktop window and its tests.
#ifndef CHANGES_H
#define CHANGES_H

#include <vector>

// The columns [l, r) of the row between x0 and x1 where want differs from has:
// the first and one past the last differing column. l == r == x1 when the
// row is the same throughout.
void changed_span(const unsigned char *want, const unsigned char *has, int x0, int x1, int &l, int &r);

// Columns [x0, x1) of rows [y0, y1).
struct area {
    int x0, y0, x1, y1;
};

// The areas of a w x h picture (rows want) that differ from what the window
// shows (rows has), each closely around a piece of one thing that moved: in
// every row the runs of differing pixels (at most gap same pixels between two
// differing ones keep them in one run), joined with the areas of the rows above
// that come within gap columns of them, up to band rows tall (a ball moving
// aslant is a slanted shape: several flat boxes follow it closer than one).
// Every differing pixel lies in an area; the areas are given in the order they end.
std::vector<area> changed_areas(const unsigned char *const *want, const unsigned char *const *has, int w, int h,
                                int gap, int band);

#endif
