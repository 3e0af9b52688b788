// The records: a try and a run folded into the table, the text written and
// read back or refused with a reason, two stores merged and a game's tries
// added to its store, and the lines the player reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/recordlines.h"
#include "records/records.h"
#include "records/recordtext.h"

namespace {

const int64_t DAY = 86400;

try_result fail(int balls, int difficulty = 0, int level = 1)
{
    return try_result{difficulty, level, 3000, balls, 0};
}

try_result clear(int64_t ms, int difficulty = 0, int level = 1)
{
    return try_result{difficulty, level, ms, 19, 1};
}

std::vector<int64_t> best_ms(const level_record &l)
{
    std::vector<int64_t> ms;
    for (const clear_time &b : l.best)
        ms.push_back(b.ms);
    return ms;
}

int64_t tries_of(const level_record &l, const std::string &origin)
{
    for (const origin_count &c : l.counts)
        if (c.origin == origin)
            return c.tries;
    return -1;
}

std::vector<int64_t> run_ms(const records &r, int d)
{
    std::vector<int64_t> ms;
    for (const run_time &run : r.runs[d])
        ms.push_back(run.ms);
    return ms;
}

// A table played in two stores: every kind of fact, levels of two difficulties.
records rich_table()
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
        {-1, 1, 1000, 3, 0},    {3, 1, 1000, 3, 0},  {0, 0, 1000, 3, 0}, {0, 16, 1000, 3, 1},
        {0, 1, 1000, -1, 0},    {0, 1, 1000, 20, 1}, {0, 1, 0, 19, 1},   {0, 1, -5, 19, 1},
        {0, 1, RECORD_MS_MAX + 1, 19, 1},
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

// The exact text: the format other copies of the game read.
TEST(Records, TheTextIsOneFactALineInAFixedOrder)
{
    records r;
    r.origin = "home";
    fold_try(r, fail(6, 1, 2), 1000);
    fold_try(r, clear(20000, 1, 2), 2000);
    fold_try(r, clear(18000, 1, 2), 3000);
    fold_run(r, 0, run_time{900000, 4, 4000});
    r.level[1][1].counts.push_back(origin_count{"away", 5, 1});
    EXPECT_EQ(format_records(r), "catchline-records=1\n"
                                 "origin=home\n"
                                 "run 0 900000 4 4000\n"
                                 "count 1 2 home 3 2\n"
                                 "count 1 2 away 5 1\n"
                                 "best 1 2 18000 3000\n"
                                 "best 1 2 20000 2000\n"
                                 "most 1 2 19\n"
                                 "first 1 2 2000 2\n");
    EXPECT_EQ(format_records(records{"home", {}, {}}), "catchline-records=1\norigin=home\n");
}

TEST(Records, WrittenTextReadsBackToTheSameTable)
{
    const records tables[] = {records{"home", {}, {}}, rich_table()};
    for (const records &r : tables) {
        std::string text = format_records(r);
        SCOPED_TRACE(text);
        records back;
        back.origin = "left";
        std::string reason = "left over";
        int newer = 7;
        ASSERT_TRUE(parse_records(text, back, reason, newer)) << reason;
        EXPECT_EQ(reason, "");
        EXPECT_EQ(newer, 0);
        EXPECT_TRUE(records_equal(back, r));
        EXPECT_EQ(format_records(back), text) << "the same table, the same bytes";
    }
}

// Lines in another order, and Windows' line ends, read to the same table; the
// best times and runs sorted as the game keeps them.
TEST(Records, LinesReadInAnyOrderEndUpSorted)
{
    const std::string text = "catchline-records=1\r\n"
                             "origin=home\r\n"
                             "run 0 900000 4 4000\r\n"
                             "best 1 2 20000 2000\r\n"
                             "first 1 2 2000 2\r\n"
                             "run 0 800000 4 4000\r\n"
                             "most 1 2 19\r\n"
                             "best 1 2 18000 3000\r\n"
                             "best 1 2 18000 2500\r\n"
                             "count 1 2 home 3 3\r\n"
                             "run 0 800000 2 4000";
    records r;
    std::string reason;
    int newer = 0;
    ASSERT_TRUE(parse_records(text, r, reason, newer)) << reason;
    ASSERT_EQ(r.level[1][1].best.size(), 3u);
    EXPECT_EQ(r.level[1][1].best[0].date, 2500);
    EXPECT_EQ(r.level[1][1].best[1].date, 3000);
    EXPECT_EQ(r.level[1][1].best[2].ms, 20000);
    EXPECT_EQ(run_ms(r, 0), (std::vector<int64_t>{800000, 800000, 900000}));
    EXPECT_EQ(r.runs[0][0].hits, 2);
    EXPECT_EQ(r.level[1][1].first_clear_tries, 2);
    EXPECT_EQ(level_tries(r.level[1][1]), 3);
}

const char HEAD[] = "catchline-records=1\norigin=home\n";

struct damage_case {
    std::string text;
    const char *problem;  // part of the reason
    int newer;
};

// The text with n count lines of distinct stores on EASY's level 1.
std::string many_stores(int n)
{
    std::string text = HEAD;
    for (int i = 0; i < n; i++)
        text += "count 0 1 store" + std::to_string(i) + " 1 0\n";
    return text;
}

TEST(Records, DamagedTextIsRefusedWithAReason)
{
    const std::string H = HEAD;
    const damage_case cases[] = {
        {"", "empty", 0},
        {"catchline-records=2\norigin=home\n", "line 1 names a later version", 1},
        {"catchline-records=31\n\x01\xff anything", "later version", 1},
        {"catchline-records=123456789012345678901234567890\n", "later version", 1},
        {"catchline-records=0\norigin=home\n", "line 1 does not hold a version number", 0},
        {"catchline-records=01\norigin=home\n", "line 1 does not hold a version number", 0},
        {"catchline-records=\norigin=home\n", "line 1 does not hold a version number", 0},
        {"catchline-records=-1\norigin=home\n", "line 1 does not hold a version number", 0},
        {"catchline-records=1 \norigin=home\n", "line 1 does not hold a version number", 0},
        {"catchline-records=qq\n", "line 1 does not hold a version number", 0},
        {"origin=home\ncatchline-records=1\n", "line 1 is not the version line", 0},
        {"\xef\xbb\xbf" "catchline-records=1\norigin=home\n", "line 1 is not the version line", 0},
        {"version=1\nmute=1\n", "line 1 is not the version line", 0},
        {"\x89PNG\r\n\x1a\n", "line 1 is not the version line", 0},
        {"catchline-records=1\n", "line 2 is not the origin line", 0},
        {"catchline-records=1\n\norigin=home\n", "line 2 is not the origin line", 0},
        {"catchline-records=1\norigin=qqq\n", "line 2 has an origin that is not 4 to 32 of a-z and 0-9", 0},
        {"catchline-records=1\norigin=Home\n", "line 2 has an origin", 0},
        {"catchline-records=1\norigin=ho-me\n", "line 2 has an origin", 0},
        {"catchline-records=1\norigin=" + std::string(33, 'q') + "\n", "line 2 has an origin", 0},
        {"catchline-records=1\norigin=home\r\r\n", "line 2 has an origin", 0},
        {H + std::string(RECORDS_MAX_BYTES, 'q'), "longer than 262144 bytes", 0},
        {H + "most 0 1 3\n" + std::string(129, 'q') + "\n", "line 4 is longer than 128 characters", 0},
        {H + "most 0 1 3\x01\n", "line 3 holds a character that is not printable ASCII", 0},
        {H + "most 0 1 3\xff\n", "line 3 holds a character", 0},
        {H + "most\t0 1 3\n", "line 3 holds a character", 0},
        {H + "most 0 1 3\rmost 0 2 3\n", "line 3 holds a character", 0},
        {H + std::string("most 0 1 3\0\n", 12), "line 3 holds a character", 0},
        {H + "\n", "line 3 is not fields between single spaces", 0},
        {H + "most 0 1 3\n\nmost 0 2 3\n", "line 4 is not fields", 0},
        {H + "most  0 1 3\n", "line 3 is not fields", 0},
        {H + "most 0 1 3 \n", "line 3 is not fields", 0},
        {H + " most 0 1 3\n", "line 3 is not fields", 0},
        {H + "qqqq 0 1 3\n", "line 3 is of an unknown kind", 0},
        {H + "Most 0 1 3\n", "line 3 is of an unknown kind", 0},
        {H + "origin=away\n", "line 3 is of an unknown kind", 0},
        {H + "catchline-records=1\n", "line 3 is of an unknown kind", 0},
        {H + "count 0 1 home 3\n", "line 3 does not have the 6 fields of its kind", 0},
        {H + "best 0 1 3000 1 7\n", "line 3 does not have the 5 fields", 0},
        {H + "most 0 1\n", "line 3 does not have the 4 fields", 0},
        {H + "first 0 1 100\n", "line 3 does not have the 5 fields", 0},
        {H + "run 0 1 2\n", "line 3 does not have the 5 fields", 0},
        {H + "most 3 1 3\n", "line 3 has a field that is not a number in its range", 0},
        {H + "most 0 0 3\n", "line 3 has a field that is not a number", 0},
        {H + "most 0 16 3\n", "line 3 has a field that is not a number", 0},
        {H + "most 0 1 20\n", "line 3 has a field that is not a number", 0},
        {H + "most 0 1 0\n", "line 3 has a field that is not a number", 0},
        {H + "most 0 1 +3\n", "line 3 has a field that is not a number", 0},
        {H + "most 0 1 03\n", "line 3 has a field that is not a number", 0},
        {H + "most -0 1 3\n", "line 3 has a field that is not a number", 0},
        {H + "best 0 1 1e3 100\n", "line 3 has a field that is not a number", 0},
        {H + "best 0 1 0 100\n", "line 3 has a field that is not a number", 0},
        {H + "best 0 1 360000001 100\n", "line 3 has a field that is not a number", 0},
        {H + "best 0 1 1000 32503680001\n", "line 3 has a field that is not a number", 0},
        {H + "best 0 1 1000 99999999999999999999999\n", "line 3 has a field that is not a number", 0},
        {H + "count 0 1 home 0 0\n", "line 3 has a field that is not a number", 0},
        {H + "count 0 1 home 1000000001 0\n", "line 3 has a field that is not a number", 0},
        {H + "first 0 1 100 0\n", "line 3 has a field that is not a number", 0},
        {H + "run 0 0 1 100\n", "line 3 has a field that is not a number", 0},
        {H + "run 0 1000 1000000001 100\n", "line 3 has a field that is not a number", 0},
        {H + "count 0 1 qq 3 1\n", "line 3 has a store name that is not 4 to 32 of a-z and 0-9", 0},
        {H + "count 0 1 HOME 3 1\n", "line 3 has a store name", 0},
        {H + "count 0 1 home 3 4\n", "line 3 has more clears than tries", 0},
        {H + "count 0 1 home 3 1\ncount 0 2 home 3 1\ncount 0 1 home 5 1\n",
         "line 5 repeats the count of a level in one store", 0},
        {H + "most 0 1 3\nmost 0 2 3\nmost 0 1 3\n", "line 5 repeats the most balls of a level", 0},
        {H + "first 0 1 100 3\nfirst 0 1 200 1\n", "line 4 repeats the first clear of a level", 0},
        {H + "best 0 1 900 5\nbest 0 1 900 5\n", "line 4 repeats a best time", 0},
        {H + "best 0 1 900 5\nbest 0 1 901 5\nbest 1 1 1 1\nbest 0 1 902 5\nbest 0 1 903 5\n",
         "line 7 holds more than 3 best times of a level", 0},
        {H + "run 2 900 5 1\nrun 2 900 5 1\n", "line 4 repeats a run", 0},
        {H + "run 2 1 0 1\nrun 2 2 0 1\nrun 2 3 0 1\nrun 2 4 0 1\nrun 2 5 0 1\nrun 1 5 0 1\nrun 2 6 0 1\n",
         "line 9 holds more than 5 runs of a difficulty", 0},
        {many_stores(64), "line 66 names more than 64 stores", 0},
    };
    for (const damage_case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 200)));
        records r = rich_table();
        std::string reason;
        int newer = 5;
        EXPECT_FALSE(parse_records(c.text, r, reason, newer));
        EXPECT_NE(reason.find(c.problem), std::string::npos) << reason;
        EXPECT_EQ(reason.find("qq"), std::string::npos) << "the text is not repeated: " << reason;
        EXPECT_EQ(newer, c.newer);
        EXPECT_TRUE(records_equal(r, records())) << "a refused text leaves an empty table";
    }
}

// Right at the limits the text is still read.
TEST(Records, TextAtItsLimitsIsRead)
{
    const std::string H = HEAD;
    const std::string texts[] = {
        many_stores(63),
        many_stores(63) + "count 0 2 home 1 1\n",
        H + "count 0 1 " + std::string(32, 'z') + " 1000000000 1000000000\n",
        H + "count 0 1 0000 1 0\n",
        H + "best 2 15 360000000 32503680000\nbest 2 15 1 0\n",
        H + "most 2 15 19\nfirst 2 15 0 1000000000\n",
        H + "run 2 360000000 1000000000 32503680000\n",
        "catchline-records=1\norigin=" + std::string(32, '9') + "\n",
    };
    for (const std::string &text : texts) {
        SCOPED_TRACE(testing::PrintToString(text.substr(0, 200)));
        records r;
        std::string reason;
        int newer = 0;
        ASSERT_TRUE(parse_records(text, r, reason, newer)) << reason;
        records again;
        ASSERT_TRUE(parse_records(format_records(r), again, reason, newer)) << reason;
        EXPECT_TRUE(records_equal(again, r));
    }
}

// Two stores of one player: the home one, and one that once loaded a copy of it.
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

TEST(Records, TimesAndDatesReadAsAPlayerReadsThem)
{
    const struct {
        int64_t ms;
        const char *text;
    } times[] = {
        {0, "0.00"},           {9, "0.00"},           {10, "0.01"},
        {12345, "12.34"},      {59999, "59.99"},      {60000, "1:00.00"},
        {62340, "1:02.34"},    {3599990, "59:59.99"}, {3723450, "1:02:03.45"},
        {RECORD_MS_MAX, "100:00:00.00"},
    };
    for (const auto &t : times)
        EXPECT_EQ(time_text(t.ms), t.text) << t.ms;
    const struct {
        int64_t date;
        const char *text;
    } dates[] = {
        {0, "1970-01-01"},          {86399, "1970-01-01"},      {86400, "1970-01-02"},
        {951782400, "2000-02-29"},  {946598400, "1999-12-31"},  {1798934400 + 86399, "2027-01-03"},
        {4107542400, "2100-03-01"}, {4107542400 - 1, "2100-02-28"}, {RECORD_DATE_MAX, "3000-01-01"},
    };
    for (const auto &d : dates)
        EXPECT_EQ(date_text(d.date), d.text) << d.date;
}

TEST(Records, TheLinesAtAStartWaitAndAfterAClear)
{
    records r = rich_table();
    const struct {
        std::string line, expected;
    } cases[] = {
        {level_line(r, 0, 1), "BEST 39.87  TRIES 4"},
        {level_line(r, 0, 2), "MOST BALLS 2  TRIES 1"},
        {level_line(r, 1, 3), "MOST BALLS 7  TRIES 1"},
        {level_line(r, 0, 3), ""},
        {level_line(r, 2, 15), "BEST 2:03.45  TRIES 1"},
        {level_line(r, 3, 1), ""},
        {level_line(r, 0, 16), ""},
        {clear_line(12340, 0), "TIME 12.34"},                           // a first clear: nothing to beat
        {clear_line(11200, 12340), "TIME 11.20  NEW RECORD -1.14"},
        {clear_line(11209, 12340), "TIME 11.20  NEW RECORD -1.14"},     // as the two times show it
        {clear_line(59000, 61500), "TIME 59.00  NEW RECORD -2.50"},
        {clear_line(12340, 12340), "TIME 12.34"},                       // as fast is no record
        {clear_line(13000, 12340), "TIME 13.00"},                       // slower
        {clear_line(12342, 12348), "TIME 12.34  NEW RECORD -0.00"},     // faster by under a hundredth
        {run_line(run_time{754560, 3, 0}, 3), "RUN 12:34.56  3RD OF 5 BEST"},
        {run_line(run_time{754560, 3, 0}, 1), "RUN 12:34.56  1ST OF 5 BEST"},
        {run_line(run_time{754560, 3, 0}, 0), "RUN 12:34.56"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.line, c.expected);
}

std::vector<std::string> words_of(const std::string &line)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : line + " ")
        if (c != ' ')
            word += c;
        else if (!word.empty())
            words.push_back(word), word.clear();
    return words;
}

typedef std::vector<std::string> words;

TEST(Records, TheTableShowsEveryLevelAndTheBestRuns)
{
    records r = rich_table();
    std::vector<std::string> easy = records_table(r, 0);
    ASSERT_EQ(easy.size(), 21u);
    EXPECT_NE(easy[0].find("EASY"), std::string::npos);
    EXPECT_EQ(words_of(easy[1]), (words{"LV", "BEST", "2ND", "3RD", "BALLS", "TRIES", "CLEARS", "FIRST"}));
    EXPECT_EQ(words_of(easy[2]), (words{"1", "39.87", "40.00", "41.23", "19", "4", "3", "1"}));
    EXPECT_EQ(words_of(easy[3]), (words{"2", "-", "-", "-", "2", "1", "0", "-"}));
    EXPECT_EQ(words_of(easy[16]), (words{"15", "-", "-", "-", "0", "0", "0", "-"}));
    EXPECT_EQ(easy[18], "BEST RUNS");
    EXPECT_EQ(words_of(easy[19]), (words{"1", "11:40.00", "HITS", "9", "1970-01-16"}));
    EXPECT_EQ(words_of(easy[20]), (words{"2", "12:34.32", "HITS", "3", "1970-01-15"}));
    std::vector<std::string> normal = records_table(r, 1);
    EXPECT_NE(normal[0].find("NORMAL"), std::string::npos);
    EXPECT_EQ(normal.back(), "NONE YET");
    std::vector<std::string> hard = records_table(r, 2);
    EXPECT_NE(hard[0].find("HARD"), std::string::npos);
    EXPECT_EQ(words_of(hard[16]), (words{"15", "2:03.45", "-", "-", "19", "1", "1", "1"}));
    EXPECT_EQ(words_of(hard.back()), (words{"1", "1:02:03.45", "HITS", "0", "1970-01-10"}));
    EXPECT_TRUE(records_table(r, 3).empty());
}

// The largest table the text can hold: every count at its bound in 64 stores,
// every time the longest.
records largest_table()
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

// The game's font has ' ' to 'Z' only, 53 of them across the window, and the
// records screen 24 lines.
TEST(Records, EveryLineFitsTheWindowAndTheFont)
{
    std::vector<std::string> lines;
    for (const records &r : {rich_table(), largest_table(), records()}) {
        for (int d = 0; d < RECORD_DIFFICULTIES; d++) {
            std::vector<std::string> table = records_table(r, d);
            EXPECT_LE(table.size(), RECORDS_TABLE_LINES);
            lines.insert(lines.end(), table.begin(), table.end());
            for (int level = 1; level <= RECORD_LEVELS; level++)
                lines.push_back(level_line(r, d, level));
        }
    }
    lines.push_back(clear_line(RECORD_MS_MAX - 10, RECORD_MS_MAX));
    lines.push_back(clear_line(1, RECORD_MS_MAX));
    lines.push_back(run_line(run_time{RECORD_MS_MAX, RECORD_COUNT_MAX, RECORD_DATE_MAX}, 5));
    for (const std::string &line : lines) {
        EXPECT_LE(line.size(), RECORDS_TEXT_WIDTH) << line;
        for (char c : line)
            EXPECT_TRUE(c >= ' ' && c <= 'Z') << line;
    }
    std::vector<std::string> largest = records_table(largest_table(), 0);
    EXPECT_EQ(words_of(largest[1])[1], "BEST") << "the best time and the tries always have a column";
    EXPECT_EQ(words_of(largest[2])[1], "100:00:00.00");
    EXPECT_NE(largest[1].find("TRIES"), std::string::npos);
    EXPECT_NE(largest[2].find("64000000000"), std::string::npos);
}

}  // namespace
