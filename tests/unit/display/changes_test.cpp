// Which columns of a row go to the window: only those between the first and
// the last pixel that differ from what the window shows.
#include <gtest/gtest.h>

#include <string>

#include "display/changes.h"

namespace {

TEST(ChangedSpan, FromTheFirstToThePastTheLastDifferingColumn)
{
    struct {
        const char *want, *has;
        int x0, x1, l, r;
    } cases[] = {
        {"abcdefgh", "abcdefgh", 0, 8, 8, 8},  // nothing changed
        {"Xbcdefgh", "abcdefgh", 0, 8, 0, 1},  // the first column
        {"abcdefgX", "abcdefgh", 0, 8, 7, 8},  // the last column
        {"abXdeYgh", "abcdefgh", 0, 8, 2, 6},  // the same pixels between two changes go too
        {"XbcdefgX", "abcdefgh", 2, 6, 6, 6},  // changes outside the block do not count
        {"abXdefgh", "abcdefgh", 2, 3, 2, 3},  // a block one column wide
    };
    for (const auto &c : cases) {
        int l = -1;
        int r = -1;
        changed_span(reinterpret_cast<const unsigned char *>(c.want), reinterpret_cast<const unsigned char *>(c.has),
                     c.x0, c.x1, l, r);
        EXPECT_EQ(l, c.l) << c.want << " over " << c.has << " in [" << c.x0 << ", " << c.x1 << ")";
        EXPECT_EQ(r, c.r) << c.want << " over " << c.has << " in [" << c.x0 << ", " << c.x1 << ")";
    }
}

}  // namespace
