#include "display/changes.h"

#include <algorithm>
#include <cstring>

void changed_span(const unsigned char *want, const unsigned char *has, int x0, int x1, int &l, int &r)
{
    l = x0;
    while (l < x1 && want[l] == has[l])
        l++;
    r = x1;
    if (l == x1)
        return;
    while (want[r - 1] == has[r - 1])
        r--;
}

// The runs of differing columns of one row from x to w; at most gap same
// columns between two differing ones keep them in one run.
static void row_runs(const unsigned char *want, const unsigned char *has, int x, int w, int gap,
                     std::vector<area> &runs)
{
    for (;;) {
        while (x < w && want[x] == has[x])
            x++;
        if (x == w)
            return;
        int end = x + 1;
        for (int last = x; end < w && end - last <= gap + 1; end++)
            if (want[end] != has[end])
                last = end;
        int r = end;
        while (want[r - 1] == has[r - 1])
            r--;
        runs.push_back({x, 0, r, 0});
        x = end;
    }
}

// Takes into a every area of list that comes within gap columns of it; a grows
// down to row y. Returns whether any was taken.
static bool absorb(area &a, int y, int gap, std::vector<area> &list)
{
    bool took = false;
    for (size_t i = 0; i < list.size();) {
        const area &o = list[i];
        if (o.x0 < a.x1 + gap && a.x0 < o.x1 + gap) {
            a = {std::min(a.x0, o.x0), std::min(a.y0, o.y0), std::max(a.x1, o.x1), y + 1};
            list.erase(list.begin() + static_cast<long>(i));
            took = true;
        } else {
            i++;
        }
    }
    return took;
}

// Joins run into the areas open on row y (from the row above) and those of this
// row so far that come within gap columns of it, all in one, or opens a new area.
static void join_run(const area &run, int y, int gap, std::vector<area> &open, std::vector<area> &next)
{
    area a = {run.x0, y, run.x1, y + 1};
    // A grown area may reach one it passed over: again until none is taken.
    while (absorb(a, y, gap, open) || absorb(a, y, gap, next)) {
    }
    next.push_back(a);
}

// Moves the open areas that are band rows tall to done.
static void close_full(int y, int band, std::vector<area> &open, std::vector<area> &done)
{
    for (size_t i = 0; i < open.size();) {
        if (y - open[i].y0 >= band) {
            done.push_back(open[i]);
            open.erase(open.begin() + static_cast<long>(i));
        } else {
            i++;
        }
    }
}

std::vector<area> changed_areas(const unsigned char *const *want, const unsigned char *const *has, int w, int h,
                                int gap, int band)
{
    std::vector<area> done, open, next, runs;
    for (int y = 0; y < h; y++) {
        close_full(y, band, open, done);
        runs.clear();
        // Most rows are the same: compared whole, as fast as the library can.
        if (std::memcmp(want[y], has[y], static_cast<size_t>(w)) != 0) {
            int l;
            int r;
            changed_span(want[y], has[y], 0, w, l, r);
            row_runs(want[y], has[y], l, r, gap, runs);
        }
        next.clear();
        for (const area &run : runs)
            join_run(run, y, gap, open, next);
        // Areas no run of this row continued are finished.
        done.insert(done.end(), open.begin(), open.end());
        open.swap(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}
