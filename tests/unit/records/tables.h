// Tables of records the records' tests start from, and the tries they fold in.
#ifndef RECORD_TABLES_H
#define RECORD_TABLES_H

#include <cstdint>
#include <string>
#include <vector>

#include "records/records.h"

namespace record_tables {

const int64_t DAY = 86400;

inline try_result fail(int balls, int difficulty = 0, int level = 1)
{
    return try_result{difficulty, level, 3000, balls, 0, 0};
}

inline try_result clear(int64_t ms, int difficulty = 0, int level = 1)
{
    return try_result{difficulty, level, ms, 19, 1, 0};
}

// A clear made with slow motion or the balls frozen at some moment.
inline try_result helped(int64_t ms, int difficulty = 0, int level = 1)
{
    return try_result{difficulty, level, ms, 19, 1, 1};
}

inline std::vector<int64_t> best_ms(const level_record &l)
{
    std::vector<int64_t> ms;
    for (const clear_time &b : l.best)
        ms.push_back(b.ms);
    return ms;
}

inline int64_t tries_of(const level_record &l, const std::string &origin)
{
    for (const origin_count &c : l.counts)
        if (c.origin == origin)
            return c.tries;
    return -1;
}

inline std::vector<int64_t> run_ms(const records &r, int d)
{
    std::vector<int64_t> ms;
    for (const run_time &run : r.runs[d])
        ms.push_back(run.ms);
    return ms;
}

// A table played in two stores: every kind of fact, levels of two difficulties.
inline records rich_table()
{
    records r;
    r.origin = "home";
    fold_try(r, fail(4), 10 * DAY);
    fold_try(r, clear(41230), 11 * DAY);
    fold_try(r, clear(39870), 12 * DAY);
    fold_try(r, fail(2, 0, 2), 12 * DAY);
    fold_try(r, clear(123456, 2, 15), 13 * DAY);
    fold_run(r, 0, run_time{754321, 3, 14 * DAY});
    fold_run(r, 0, run_time{700000, 9, 15 * DAY});
    records away;
    away.origin = "away2";
    fold_try(away, clear(40000), 9 * DAY);
    fold_try(away, fail(7, 1, 3), 9 * DAY);
    fold_run(away, 2, run_time{3723450, 0, 9 * DAY});
    merge_records(r, away);
    return r;
}

// The largest table the text can hold: every count at its bound in 64 stores,
// every time the longest.
inline records largest_table()
{
    records r;
    r.origin = "home";
    for (int d = 0; d < RECORD_DIFFICULTIES; d++) {
        for (level_record &l : r.level[d]) {
            for (int i = 0; i < 64; i++)
                l.counts.push_back(origin_count{"store" + std::to_string(i), RECORD_COUNT_MAX, RECORD_COUNT_MAX});
            l.best.assign(BEST_TIMES_KEPT, clear_time{RECORD_MS_MAX, RECORD_DATE_MAX});
            l.most_balls = RECORD_BALLS_MAX;
            l.first_clear_tries = RECORD_COUNT_MAX;
        }
        r.runs[d].assign(BEST_RUNS_KEPT, run_time{RECORD_MS_MAX, RECORD_COUNT_MAX, RECORD_DATE_MAX});
    }
    return r;
}


inline const char HEAD[] = "catchline-records=1\norigin=home\n";


// The text with n count lines of distinct stores on EASY's level 1.
inline std::string many_stores(int n)
{
    std::string text = HEAD;
    for (int i = 0; i < n; i++)
        text += "count 0 1 store" + std::to_string(i) + " 1 0\n";
    return text;
}

}  // namespace record_tables

using namespace record_tables;

#endif
