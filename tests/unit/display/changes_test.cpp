// Which columns of a row go to the window: only those between the first and
// the last pixel that differ from what the window shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

namespace {

// A picture in rows of characters; '.' stays, anything else differs from it.
struct sketch {
    std::vector<std::string> want, has;
    std::vector<const unsigned char *> want_rows, has_rows;
    explicit sketch(const std::vector<std::string> &rows) : want(rows)
    {
        for (const std::string &r : rows)
            has.push_back(std::string(r.size(), '.'));
        for (size_t y = 0; y < rows.size(); y++) {
            want_rows.push_back(reinterpret_cast<const unsigned char *>(want[y].data()));
            has_rows.push_back(reinterpret_cast<const unsigned char *>(has[y].data()));
        }
    }
    std::vector<area> areas(int gap, int band = 100) const
    {
        return changed_areas(want_rows.data(), has_rows.data(), static_cast<int>(want[0].size()),
                             static_cast<int>(want.size()), gap, band);
    }
};

std::string describe(const std::vector<area> &as)
{
    std::string s;
    for (const area &a : as)
        s += "[" + std::to_string(a.x0) + "," + std::to_string(a.y0) + " " + std::to_string(a.x1) + "," +
             std::to_string(a.y1) + ")";
    return s;
}

TEST(ChangedAreas, OneAreaAroundEachThingThatMoved)
{
    struct {
        const char *what;
        std::vector<std::string> rows;
        int gap;
        const char *areas;
    } cases[] = {
        {"nothing changed", {"........", "........"}, 2, ""},
        {"one pixel", {"........", "...x....", "........"}, 2, "[3,1 4,2)"},
        {"a ball's crescent", {"..xx....", ".x..x...", "..xx...."}, 2, "[1,0 5,3)"},
        {"two balls in the same rows", {"xx.....xx", "xx.....xx"}, 2, "[0,0 2,2)[7,0 9,2)"},
        {"runs two apart in a row are one", {"x..x.....", "........."}, 2, "[0,0 4,1)"},
        {"runs three apart are two", {"x...x....", "........."}, 2, "[0,0 1,1)[4,0 5,1)"},
        {"a line's turn", {"x......", "x......", "xxxxx.."}, 2, "[0,0 5,3)"},
        {"one above the other, a row apart", {"xx...", ".....", "xx..."}, 2, "[0,0 2,1)[0,2 2,3)"},
        {"two areas joined by a row below them", {"x...x", "x...x", "xxxxx"}, 1, "[0,0 5,3)"},
        {"a staircase within the gap", {"x....", ".x...", "..x.."}, 1, "[0,0 3,3)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(describe(sketch(c.rows).areas(c.gap)), c.areas) << c.what;
}

// Random changes: every differing pixel lies in an area, and every edge of an
// area holds a differing pixel (no area is larger than what it is around).
TEST(ChangedAreas, CoverEveryChangeAndNoMore)
{
    std::srand(7);
    for (int round = 0; round < 200; round++) {
        std::vector<std::string> rows(12, std::string(20, '.'));
        int dots = std::rand() % 25;
        for (int i = 0; i < dots; i++)
            rows[std::rand() % 12][std::rand() % 20] = 'x';
        std::vector<area> as = sketch(rows).areas(1 + round % 4);
        for (int y = 0; y < 12; y++)
            for (int x = 0; x < 20; x++) {
                bool in = false;
                for (const area &a : as)
                    in = in || (x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1);
                ASSERT_TRUE(rows[y][x] == '.' || in) << "round " << round << ": (" << x << ", " << y << ")";
            }
        auto differs = [&](int x0, int x1, int y0, int y1) {
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++)
                    if (rows[y][x] != '.')
                        return true;
            return false;
        };
        for (const area &a : as) {
            EXPECT_TRUE(differs(a.x0, a.x1, a.y0, a.y0 + 1) && differs(a.x0, a.x1, a.y1 - 1, a.y1) &&
                        differs(a.x0, a.x0 + 1, a.y0, a.y1) && differs(a.x1 - 1, a.x1, a.y0, a.y1))
                << "round " << round << ": " << describe(as);
        }
    }
}

}  // namespace
