// Which pixels of a row the window must be sent: pure arithmetic over two rows
// of palette indices, shared by the desktop window and its tests.
#ifndef CHANGES_H
#define CHANGES_H

// The columns [l, r) of the row between x0 and x1 where want differs from has:
// the first and one past the last differing column. l == r == x1 when the
// row is the same throughout.
void changed_span(const unsigned char *want, const unsigned char *has, int x0, int x1, int &l, int &r);

#endif
