// The records' table: a try and a run folded into it, two stores merged and a
// game's tries added to its store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/records.h"
#include "records/recordtext.h"

#include "records/tables.h"

namespace {

struct fold_step {
    try_result t;
    int64_t date;
    int64_t before;  // what the fold returns: the best before the try
    int64_t tries, clears, most;
    std::vector<int64_t> best;
    int64_t first_date, first_tries;
};

// Each step folds one more try into level 1 of EASY and looks at all of it.
TEST(Records, TriesFoldIntoTheirLevelsRecord)
{
    const fold_step steps[] = {
        {fail(3), 100, 0, 1, 0, 3, {}, 0, 0},                          // a hit: a try, some balls
        {fail(1), 200, 0, 2, 0, 3, {}, 0, 0},                          // fewer balls keep the most
        {clear(50000), 300, 0, 3, 1, 19, {50000}, 300, 3},             // the first clear, on the third try
        {clear(42000), 400, 50000, 4, 2, 19, {42000, 50000}, 300, 3},  // faster: a new best
        {clear(61000), 500, 42000, 5, 3, 19, {42000, 50000, 61000}, 300, 3},  // slower: kept third
        {clear(70000), 600, 42000, 6, 4, 19, {42000, 50000, 61000}, 300, 3},  // slower still: not kept
        {clear(42000), 50, 42000, 7, 5, 19, {42000, 42000, 50000}, 300, 3},   // as fast, earlier: ahead
        {fail(0), 700, 42000, 8, 5, 19, {42000, 42000, 50000}, 300, 3},
    };
    records r;
    r.origin = "home";
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; i++) {
        const fold_step &s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_EQ(fold_try(r, s.t, s.date), s.before);
        const level_record &l = r.level[0][0];
        ASSERT_EQ(l.counts.size(), 1u);
        EXPECT_EQ(l.counts[0].origin, "home");
        EXPECT_EQ(l.counts[0].tries, s.tries);
        EXPECT_EQ(l.counts[0].clears, s.clears);
        EXPECT_EQ(l.most_balls, s.most);
        EXPECT_EQ(best_ms(l), s.best);
        EXPECT_EQ(l.first_clear_date, s.first_date);
        EXPECT_EQ(l.first_clear_tries, s.first_tries);
    }
    EXPECT_EQ(r.level[0][0].best[0].date, 50) << "of two as fast, the earlier comes first";
    EXPECT_EQ(r.level[0][0].best[1].date, 400);
    records others = r;
    others.level[0][0] = level_record();
    EXPECT_TRUE(records_equal(others, records{"home", {}, {}})) << "no other level or difficulty changed";
}

// The first clear's try counts every store's tries, as a player would.
TEST(Records, TheFirstClearCountsTheTriesOfEveryStore)
{
    records r = rich_table();  // EASY level 2: one try in "home"
    r.origin = "away2";
    fold_try(r, fail(5, 0, 2), 20 * DAY);
    fold_try(r, clear(30000, 0, 2), 21 * DAY);
    EXPECT_EQ(level_tries(r.level[0][1]), 3);
    EXPECT_EQ(r.level[0][1].first_clear_tries, 3);
    EXPECT_EQ(r.level[0][1].first_clear_date, 21 * DAY);
}

// Play that reports nonsense leaves the table as it was, so it still writes a
// text that reads back.
TEST(Records, ATryOutOfRangeChangesNothing)
{
    const try_result wrong[] = {
        {-1, 1, 1000, 3, 0, 0},    {3, 1, 1000, 3, 0, 0},  {0, 0, 1000, 3, 0, 0}, {0, 16, 1000, 3, 1, 0},
        {0, 1, 1000, -1, 0, 0},    {0, 1, 1000, 20, 1, 0}, {0, 1, 0, 19, 1, 0},   {0, 1, -5, 19, 1, 0},
        {0, 1, RECORD_MS_MAX + 1, 19, 1, 0}, {0, 1, 0, 19, 1, 1},
    };
    for (const try_result &t : wrong) {
        SCOPED_TRACE(std::to_string(t.difficulty) + " " + std::to_string(t.level) + " " + std::to_string(t.ms) +
                     " " + std::to_string(t.balls));
        records r = rich_table();
        EXPECT_EQ(fold_try(r, t, 30 * DAY), 0);
        EXPECT_TRUE(records_equal(r, rich_table()));
    }
}

// A date from a clock gone wrong is kept within what the text holds.
TEST(Records, ADateOutOfRangeIsKeptInRange)
{
    records r;
    r.origin = "home";
    fold_try(r, clear(5000), -7);
    fold_try(r, clear(4000), RECORD_DATE_MAX + 9);
    EXPECT_EQ(r.level[0][0].best[0].date, RECORD_DATE_MAX);
    EXPECT_EQ(r.level[0][0].best[1].date, 0);
    records back;
    std::string reason;
    int newer = 0;
    EXPECT_TRUE(parse_records(format_records(r), back, reason, newer)) << reason;
}

// Runs of one difficulty, one after another, and the place each takes.
TEST(Records, AWholeRunTakesItsPlaceAmongTheBest)
{
    const struct {
        run_time run;
        int place;
        std::vector<int64_t> kept;
    } steps[] = {
        {{600000, 4, 10}, 1, {600000}},
        {{500000, 9, 11}, 1, {500000, 600000}},
        {{550000, 2, 12}, 2, {500000, 550000, 600000}},
        {{800000, 0, 13}, 4, {500000, 550000, 600000, 800000}},
        {{700000, 1, 14}, 4, {500000, 550000, 600000, 700000, 800000}},                  // the table is full
        {{900000, 0, 15}, 0, {500000, 550000, 600000, 700000, 800000}},                  // too slow: not kept
        {{800000, 0, 16}, 0, {500000, 550000, 600000, 700000, 800000}},                  // as slow, later: not kept
        {{650000, 3, 17}, 4, {500000, 550000, 600000, 650000, 700000}},                  // the slowest drops out
        {{550000, 1, 12}, 2, {500000, 550000, 550000, 600000, 650000}},                  // same time and day, fewer hits
        {{550000, 2, 12}, 3, {500000, 550000, 550000, 600000, 650000}},                  // the same run again: once
    };
    records r;
    r.origin = "home";
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; i++) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_EQ(fold_run(r, 1, steps[i].run), steps[i].place);
        EXPECT_EQ(run_ms(r, 1), steps[i].kept);
    }
    EXPECT_EQ(r.runs[1][1].hits, 1);
    EXPECT_TRUE(r.runs[0].empty() && r.runs[2].empty());
    EXPECT_EQ(fold_run(r, 3, run_time{1000, 0, 1}), 0);
    EXPECT_EQ(fold_run(r, 1, run_time{0, 0, 1}), 0);
    EXPECT_EQ(fold_run(r, 1, run_time{1000, -1, 1}), 0);
    EXPECT_EQ(run_ms(r, 1), steps[9].kept) << "a run out of range changes nothing";
}

// Two stores of one player: the home one, and one that once loaded a copy of it.
// An assisted clear is a try and a clear, but its time is never among the best:
// it is kept apart, the faster one, here and through a merge.
TEST(Records, AnAssistedClearCountsButIsNoBestTime)
{
    records r;
    r.origin = "home";
    fold_try(r, clear(40000), 1 * DAY);
    EXPECT_EQ(fold_try(r, helped(30000), 2 * DAY), 40000) << "the best before it, as for any try";
    EXPECT_EQ(fold_try(r, helped(35000), 3 * DAY), 40000);
    const level_record &l = r.level[0][0];
    EXPECT_EQ(best_ms(l), (std::vector<int64_t>{40000}));
    EXPECT_EQ(l.assisted.ms, 30000);
    EXPECT_EQ(l.assisted.date, 2 * DAY);
    EXPECT_EQ(level_tries(l), 3);
    EXPECT_EQ(level_clears(l), 3);
    records first;
    first.origin = "away";
    fold_try(first, helped(20000, 0, 2), 4 * DAY);
    EXPECT_TRUE(first.level[0][1].best.empty());
    EXPECT_EQ(first.level[0][1].first_clear_tries, 1) << "an assisted first clear is the first clear";
    records other;
    other.origin = "other";
    fold_try(other, helped(25000), 5 * DAY);
    fold_try(other, helped(32000, 0, 2), 5 * DAY);
    merge_records(r, other);
    merge_records(r, first);
    EXPECT_EQ(r.level[0][0].assisted.ms, 25000);
    EXPECT_EQ(r.level[0][1].assisted.ms, 20000);
    EXPECT_EQ(best_ms(r.level[0][0]), (std::vector<int64_t>{40000}));
}

TEST(Records, TwoStoresMergeToTheBestOfBoth)
{
    records home;
    home.origin = "home";
    fold_try(home, fail(5), 100);
    fold_try(home, clear(30000), 200);  // first clear: day 200, second try
    fold_try(home, clear(25000), 300);
    fold_run(home, 0, run_time{800000, 2, 400});
    records away;
    merge_records(away, home);  // the copy it loaded, then played on
    away.origin = "away";
    fold_try(away, fail(3), 500);
    fold_try(away, clear(27000), 600);
    fold_try(away, fail(2, 1, 4), 600);
    fold_run(away, 0, run_time{750000, 1, 700});
    fold_try(home, fail(5), 800);  // home played on too

    records merged = home;
    merge_records(merged, away);
    EXPECT_EQ(merged.origin, "home");
    const level_record &l = merged.level[0][0];
    ASSERT_EQ(l.counts.size(), 2u);
    EXPECT_EQ(l.counts[0].origin, "home");
    EXPECT_EQ(l.counts[0].tries, 4) << "home's newer count, not its older copy's";
    EXPECT_EQ(l.counts[0].clears, 2);
    EXPECT_EQ(l.counts[1].origin, "away");
    EXPECT_EQ(l.counts[1].tries, 2);
    EXPECT_EQ(best_ms(l), (std::vector<int64_t>{25000, 27000, 30000})) << "each clear once";
    EXPECT_EQ(l.first_clear_date, 200);
    EXPECT_EQ(l.most_balls, 19);
    EXPECT_EQ(merged.level[1][3].most_balls, 2);
    EXPECT_EQ(level_tries(merged.level[1][3]), 1);
    EXPECT_EQ(run_ms(merged, 0), (std::vector<int64_t>{750000, 800000}));

    records other_way = away;
    merge_records(other_way, home);
    EXPECT_EQ(other_way.origin, "away");
    other_way.origin = "home";
    EXPECT_TRUE(records_equal(other_way, merged)) << "the same facts whichever way round, counts aside in order";
}

// Of two first clears the earlier is the first; of two the same second, the
// one that took fewer tries; none is no first clear at all.
TEST(Records, TheEarlierFirstClearWins)
{
    const struct {
        int64_t into_date, into_tries, from_date, from_tries, date, tries;
    } cases[] = {
        {0, 0, 500, 4, 500, 4},   {500, 4, 0, 0, 500, 4},   {500, 4, 300, 9, 300, 9},
        {300, 9, 500, 4, 300, 9}, {500, 4, 500, 2, 500, 2}, {500, 2, 500, 4, 500, 2},
        {0, 3, 100, 1, 0, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.into_date) + "/" + std::to_string(c.into_tries) + " and " +
                     std::to_string(c.from_date) + "/" + std::to_string(c.from_tries));
        records into, from;
        into.level[2][9].first_clear_date = c.into_date;
        into.level[2][9].first_clear_tries = c.into_tries;
        from.level[2][9].first_clear_date = c.from_date;
        from.level[2][9].first_clear_tries = c.from_tries;
        merge_records(into, from);
        EXPECT_EQ(into.level[2][9].first_clear_date, c.date);
        EXPECT_EQ(into.level[2][9].first_clear_tries, c.tries);
    }
}

// Loading the same copy again, or a table into itself, counts nothing twice.
TEST(Records, MergingTheSameStoreAgainCountsNothingTwice)
{
    records copy = rich_table();
    copy.origin = "phone";
    fold_try(copy, clear(35000), 40 * DAY);
    fold_run(copy, 0, run_time{650000, 2, 41 * DAY});

    records once = rich_table();
    merge_records(once, copy);
    records twice = once;
    merge_records(twice, copy);
    EXPECT_TRUE(records_equal(twice, once));
    records self = once;
    merge_records(self, once);
    EXPECT_TRUE(records_equal(self, once));
    EXPECT_EQ(level_tries(once.level[0][0]), 5);
    EXPECT_EQ(best_ms(once.level[0][0]), (std::vector<int64_t>{35000, 39870, 40000}));
}

// A merge never names more stores than a text may hold: the table it gives
// is always written to a text that reads back. The own store keeps its room.
TEST(Records, AMergeKeepsTheStoresATextHolds)
{
    records from;  // 63 stores on level 1, its own on level 2: 64 in all
    std::string reason;
    int newer = 0;
    ASSERT_TRUE(parse_records(many_stores(63) + "count 0 2 home 1 0\n", from, reason, newer)) << reason;
    records into;
    into.origin = "into";
    merge_records(into, from);
    EXPECT_TRUE(into.level[0][1].counts.empty()) << "the 65th store is left out";
    fold_try(into, fail(1), 10);
    EXPECT_EQ(into.level[0][0].counts.size(), 64u);
    EXPECT_EQ(into.level[0][0].counts.back().origin, "into");
    records back;
    EXPECT_TRUE(parse_records(format_records(into), back, reason, newer)) << reason;
}

// Into a store without a name yet, a merge leaves it unnamed: it must not
// grow another store's counts as its own.
TEST(Records, AMergeKeepsTheOwnOrigin)
{
    records unnamed;
    merge_records(unnamed, rich_table());
    EXPECT_EQ(unnamed.origin, "");
    EXPECT_EQ(level_tries(unnamed.level[0][0]), 4);
}

// Two games of one store at once: each adds its new tries to the store as it
// is on disk when it writes, so both are counted.
TEST(Records, TwoGamesAtOnceAreBothCounted)
{
    records disk = rich_table();  // EASY level 1: 3 tries at home, 1 away
    std::string text = format_records(disk);
    records game1, game2;
    game1.origin = game2.origin = "home";
    fold_try(game1, clear(38000), 50 * DAY);
    fold_try(game1, fail(9), 50 * DAY);
    fold_try(game2, fail(11), 51 * DAY);
    fold_run(game2, 0, run_time{690000, 5, 51 * DAY});

    for (const records *game : {&game1, &game2}) {
        records fresh;
        std::string reason;
        int newer = 0;
        ASSERT_TRUE(parse_records(text, fresh, reason, newer)) << reason;
        add_records(fresh, *game);
        text = format_records(fresh);
    }
    records end;
    std::string reason;
    int newer = 0;
    ASSERT_TRUE(parse_records(text, end, reason, newer)) << reason;
    const level_record &l = end.level[0][0];
    EXPECT_EQ(tries_of(l, "home"), 6);
    EXPECT_EQ(level_tries(l), 7);
    EXPECT_EQ(level_clears(l), 4);
    EXPECT_EQ(best_ms(l), (std::vector<int64_t>{38000, 39870, 40000}));
    EXPECT_EQ(l.most_balls, 19);
    EXPECT_EQ(run_ms(end, 0), (std::vector<int64_t>{690000, 700000, 754321}));
}

// A game's table holds the tries it made since it last wrote, under whatever
// name it had: they go to the store it writes to, under the store's name.
TEST(Records, AGamesTriesGoToTheStoreItWritesTo)
{
    records game;
    fold_try(game, clear(45000, 1, 7), 100);
    fold_try(game, fail(4, 1, 7), 100);
    game.level[1][6].counts.push_back(origin_count{"away", 6, 2});  // from a copy it loaded
    records store;
    store.origin = "home";
    store.level[1][6].counts.push_back(origin_count{"home", 10, 1});
    store.level[1][6].counts.push_back(origin_count{"away", 6, 2});
    add_records(store, game);
    EXPECT_EQ(store.origin, "home");
    EXPECT_EQ(tries_of(store.level[1][6], "home"), 12);
    EXPECT_EQ(store.level[1][6].counts[0].clears, 2);
    EXPECT_EQ(tries_of(store.level[1][6], "away"), 6) << "another store's counts are merged, not added";
    EXPECT_EQ(tries_of(store.level[1][6], ""), -1);
    EXPECT_EQ(store.level[1][6].first_clear_date, 100);

    records no_file;
    records named;
    named.origin = "mine";
    fold_try(named, fail(4, 1, 7), 100);
    add_records(no_file, named);
    EXPECT_EQ(tries_of(no_file.level[1][6], "mine"), 1);
}

}  // namespace
