#include "records/records.h"

#include <algorithm>

int64_t level_tries(const level_record &l)
{
    int64_t tries = 0;
    for (const origin_count &c : l.counts)
        tries += c.tries;
    return tries;
}

int64_t level_clears(const level_record &l)
{
    int64_t clears = 0;
    for (const origin_count &c : l.counts)
        clears += c.clears;
    return clears;
}

// Fastest first; of two as fast, the earlier; so every order is a total one
// and a table sorts to the same list whatever order it was read in.
bool clear_before(const clear_time &a, const clear_time &b)
{
    return a.ms != b.ms ? a.ms < b.ms : a.date < b.date;
}

bool same_clear(const clear_time &a, const clear_time &b)
{
    return a.ms == b.ms && a.date == b.date;
}

// Fastest first; then the earlier; then the one with fewer hits.
bool run_before(const run_time &a, const run_time &b)
{
    if (a.ms != b.ms)
        return a.ms < b.ms;
    return a.date != b.date ? a.date < b.date : a.hits < b.hits;
}

bool same_run(const run_time &a, const run_time &b)
{
    return a.ms == b.ms && a.hits == b.hits && a.date == b.date;
}

// Sorted, each entry once, the best `kept` of them: the same times from two
// stores are one clear, not two.
template <typename T>
static void keep_best(std::vector<T> &list, bool (*before)(const T &, const T &), bool (*same)(const T &, const T &),
                      size_t kept)
{
    std::sort(list.begin(), list.end(), before);
    list.erase(std::unique(list.begin(), list.end(), same), list.end());
    if (list.size() > kept)
        list.resize(kept);
}

static bool same_level(const level_record &a, const level_record &b)
{
    if (a.counts.size() != b.counts.size() || a.best.size() != b.best.size() || a.most_balls != b.most_balls ||
        a.first_clear_date != b.first_clear_date || a.first_clear_tries != b.first_clear_tries ||
        !same_clear(a.assisted, b.assisted))
        return false;
    for (size_t i = 0; i < a.counts.size(); i++)
        if (a.counts[i].origin != b.counts[i].origin || a.counts[i].tries != b.counts[i].tries ||
            a.counts[i].clears != b.counts[i].clears)
            return false;
    for (size_t i = 0; i < a.best.size(); i++)
        if (!same_clear(a.best[i], b.best[i]))
            return false;
    return true;
}

bool records_equal(const records &a, const records &b)
{
    if (a.origin != b.origin)
        return false;
    for (int d = 0; d < RECORD_DIFFICULTIES; d++) {
        if (a.runs[d].size() != b.runs[d].size())
            return false;
        for (size_t i = 0; i < a.runs[d].size(); i++)
            if (!same_run(a.runs[d][i], b.runs[d][i]))
                return false;
        for (int n = 0; n < RECORD_LEVELS; n++)
            if (!same_level(a.level[d][n], b.level[d][n]))
                return false;
    }
    return true;
}

// A count never passes what the text can hold: a sum of stores stops there.
static int64_t capped(int64_t count)
{
    return std::min(count, RECORD_COUNT_MAX);
}

int64_t date_in_range(int64_t date)
{
    return std::max<int64_t>(0, std::min(date, RECORD_DATE_MAX));
}

const origin_count *count_in(const level_record &l, const std::string &origin)
{
    for (const origin_count &c : l.counts)
        if (c.origin == origin)
            return &c;
    return nullptr;
}

static origin_count *count_of(level_record &l, const std::string &origin)
{
    return const_cast<origin_count *>(count_in(l, origin));
}

// The entry of origin in l, made (with no tries) when there is none.
static origin_count &count_made(level_record &l, const std::string &origin)
{
    origin_count *c = count_of(l, origin);
    if (c)
        return *c;
    l.counts.push_back(origin_count{origin, 0, 0});
    return l.counts.back();
}

bool origin_name_ok(const std::string &name)
{
    if (name.size() < ORIGIN_MIN || name.size() > ORIGIN_MAX)
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// ---- Folding play into the table ----

// Keeps c as l's assisted clear when it is the first or the faster one.
static void keep_faster_assisted(level_record &l, const clear_time &c)
{
    if (c.ms > 0 && (l.assisted.ms == 0 || clear_before(c, l.assisted)))
        l.assisted = c;
}

static bool try_in_range(const try_result &t)
{
    if (t.difficulty < 0 || t.difficulty >= RECORD_DIFFICULTIES || t.level < 1 || t.level > RECORD_LEVELS)
        return false;
    if (t.balls < 0 || t.balls > RECORD_BALLS_MAX)
        return false;
    return !t.cleared || (t.ms >= 1 && t.ms <= RECORD_MS_MAX);
}

int64_t fold_try(records &r, const try_result &t, int64_t date)
{
    if (!try_in_range(t))
        return 0;
    level_record &l = r.level[t.difficulty][t.level - 1];
    int64_t before = l.best.empty() ? 0 : l.best[0].ms;
    date = date_in_range(date);
    origin_count &c = count_made(l, r.origin);
    c.tries = capped(c.tries + 1);
    l.most_balls = std::max<int64_t>(l.most_balls, t.balls);
    if (!t.cleared)
        return before;
    c.clears = capped(c.clears + 1);
    if (t.assisted)
        keep_faster_assisted(l, clear_time{t.ms, date});
    else
        l.best.push_back(clear_time{t.ms, date});
    keep_best(l.best, clear_before, same_clear, BEST_TIMES_KEPT);
    if (l.first_clear_tries == 0) {
        l.first_clear_date = date;
        l.first_clear_tries = capped(level_tries(l));
    }
    return before;
}

int fold_run(records &r, int difficulty, const run_time &run)
{
    if (difficulty < 0 || difficulty >= RECORD_DIFFICULTIES || run.ms < 1 || run.ms > RECORD_MS_MAX || run.hits < 0 ||
        run.hits > RECORD_COUNT_MAX)
        return 0;
    run_time kept = run;
    kept.date = date_in_range(run.date);
    std::vector<run_time> &runs = r.runs[difficulty];
    runs.push_back(kept);
    keep_best(runs, run_before, same_run, BEST_RUNS_KEPT);
    for (size_t i = 0; i < runs.size(); i++)
        if (same_run(runs[i], kept))
            return static_cast<int>(i) + 1;
    return 0;
}

// ---- Merging two tables ----

// The stores r counts, its own first even before it has a count.
static std::vector<std::string> origins_of(const records &r)
{
    std::vector<std::string> origins;
    if (!r.origin.empty())
        origins.push_back(r.origin);
    for (const auto &levels : r.level)
        for (const level_record &l : levels)
            for (const origin_count &c : l.counts)
                if (std::find(origins.begin(), origins.end(), c.origin) == origins.end())
                    origins.push_back(c.origin);
    return origins;
}

// Whether origin may have counts in a table counting origins, which it joins.
bool room_for(std::vector<std::string> &origins, const std::string &origin)
{
    if (std::find(origins.begin(), origins.end(), origin) != origins.end())
        return true;
    if (origins.size() >= RECORDS_MAX_ORIGINS)
        return false;
    origins.push_back(origin);
    return true;
}

// Everything of from's level but its counts: the best times, the most balls,
// the earlier first clear (of two the same day, the one of fewer tries).
static void merge_feats(level_record &into, const level_record &from)
{
    into.best.insert(into.best.end(), from.best.begin(), from.best.end());
    keep_best(into.best, clear_before, same_clear, BEST_TIMES_KEPT);
    into.most_balls = std::max(into.most_balls, from.most_balls);
    keep_faster_assisted(into, from.assisted);
    if (from.first_clear_tries == 0)
        return;
    bool earlier = from.first_clear_date < into.first_clear_date ||
                   (from.first_clear_date == into.first_clear_date && from.first_clear_tries < into.first_clear_tries);
    if (into.first_clear_tries == 0 || earlier) {
        into.first_clear_date = from.first_clear_date;
        into.first_clear_tries = from.first_clear_tries;
    }
}

// Merges every level and run of from, the counts of origin skip aside. The
// larger count of each store wins: each only ever grows. Counts under no name
// (a game that has not named its store) belong to no store: only add_records
// moves them, to the store written to.
static void merge_all_but(records &into, const records &from, const std::string *skip)
{
    std::vector<std::string> origins = origins_of(into);
    for (int d = 0; d < RECORD_DIFFICULTIES; d++) {
        for (int n = 0; n < RECORD_LEVELS; n++) {
            level_record &l = into.level[d][n];
            for (const origin_count &c : from.level[d][n].counts) {
                if ((skip && c.origin == *skip) || !origin_name_ok(c.origin) || !room_for(origins, c.origin))
                    continue;
                origin_count &mine = count_made(l, c.origin);
                mine.tries = std::max(mine.tries, c.tries);
                mine.clears = std::max(mine.clears, c.clears);
            }
            merge_feats(l, from.level[d][n]);
        }
        into.runs[d].insert(into.runs[d].end(), from.runs[d].begin(), from.runs[d].end());
        keep_best(into.runs[d], run_before, same_run, BEST_RUNS_KEPT);
    }
}

void merge_records(records &into, const records &from)
{
    merge_all_but(into, from, nullptr);
}

void add_records(records &into, const records &added)
{
    if (into.origin.empty())
        into.origin = added.origin;
    merge_all_but(into, added, &added.origin);
    for (int d = 0; d < RECORD_DIFFICULTIES; d++)
        for (int n = 0; n < RECORD_LEVELS; n++) {
            const origin_count *c = count_in(added.level[d][n], added.origin);
            if (!c || (c->tries == 0 && c->clears == 0))
                continue;
            origin_count &mine = count_made(into.level[d][n], into.origin);
            mine.tries = capped(mine.tries + c->tries);
            mine.clears = std::min(mine.tries, capped(mine.clears + c->clears));
        }
}
