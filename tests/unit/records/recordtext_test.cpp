// The records' text: written and read back, or refused with a reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/records.h"
#include "records/recordtext.h"

#include "records/tables.h"

namespace {

// The exact text: the format other copies of the game read.
TEST(RecordText, TheTextIsOneFactALineInAFixedOrder)
{
    // These folds go through the game's own counting, so the table holds what play would leave:
    // for difficulty 1, level 2, a fail at date 1000, then clears at 2000 and 3000.
    records r;
    r.origin = "home";
    fold_try(r, fail(6, 1, 2), 1000);
    fold_try(r, clear(20000, 1, 2), 2000);
    fold_try(r, clear(18000, 1, 2), 3000);
    fold_run(r, 0, run_time{900000, 4, 4000});
    // fold_try counted the tries above under the table's own origin, so a second store's count is
    // put in by hand. level[1][1] is difficulty 1, level 2: the index is one less than the level
    // number in the text.
    r.level[1][1].counts.push_back(origin_count{"away", 5, 1});
    // This clear is the fastest of the three, yet it must not enter the best times. It still
    // counts as a try and a clear, which is why home ends at 4 and 3, and its time goes to the
    // assisted line.
    try_result helped = clear(15000, 1, 2);
    helped.assisted = 1;
    fold_try(r, helped, 5000);
    // The first clear reads "2000 2" because it came at date 2000 on the second try, after one
    // fail. Best times stand fastest first, 18000 before 20000, though they were folded in the
    // other order. The version line says 2 since the table may hold an assisted clear.
    EXPECT_EQ(format_records(r), "catchline-records=2\n"
                                 "origin=home\n"
                                 "run 0 900000 4 4000\n"
                                 "count 1 2 home 4 3\n"
                                 "count 1 2 away 5 1\n"
                                 "best 1 2 18000 3000\n"
                                 "best 1 2 20000 2000\n"
                                 "most 1 2 19\n"
                                 "first 1 2 2000 2\n"
                                 "assisted 1 2 15000 5000\n");
    // An empty table still writes its two head lines, the least that parse_records accepts.
    EXPECT_EQ(format_records(records{"home", {}, {}}), "catchline-records=2\norigin=home\n");
}

TEST(RecordText, WrittenTextReadsBackToTheSameTable)
{
    // One table with no facts at all and one with several stores, levels and runs, so both the
    // bare head and the fact lines make the round trip.
    const records tables[] = {records{"home", {}, {}}, rich_table()};
    for (const records &r : tables) {
        std::string text = format_records(r);
        SCOPED_TRACE(text);
        records back;
        // The three results start with stale values. A successful read has to replace the origin,
        // clear the reason and set newer back to 0, and a parser that only filled in what it found
        // would fail here.
        back.origin = "left";
        std::string reason = "left over";
        int newer = 7;
        ASSERT_TRUE(parse_records(text, back, reason, newer)) << reason;
        EXPECT_EQ(reason, "");
        EXPECT_EQ(newer, 0);
        EXPECT_TRUE(records_equal(back, r));
        // Stricter than records_equal: it also fails if reading changed an order that the
        // comparison might overlook.
        EXPECT_EQ(format_records(back), text) << "the same table, the same bytes";
    }
}

// Lines in another order, and Windows' line ends, read to the same table; the
// best times and runs sorted as the game keeps them.
TEST(RecordText, LinesReadInAnyOrderEndUpSorted)
{
    // The clear counts, best times and runs are deliberately mixed and include ties: two best
    // times of 18000 and two runs of 800000. The last line has no line end, which must not lose it
    // or make it an error. Version 1 text is still read, although the writer now puts 2.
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
    // Fatal on a wrong size, because the lines below index into the vector.
    ASSERT_EQ(r.level[1][1].best.size(), 3u);
    // Equal times are ordered by date, so the 18000 of date 2500 comes ahead of the 18000 of date
    // 3000, and 20000 is last.
    EXPECT_EQ(r.level[1][1].best[0].date, 2500);
    EXPECT_EQ(r.level[1][1].best[1].date, 3000);
    EXPECT_EQ(r.level[1][1].best[2].ms, 20000);
    EXPECT_EQ(run_ms(r, 0), (std::vector<int64_t>{800000, 800000, 900000}));
    // Of the two runs of 800000 the one with 2 hits goes ahead of the one with 4, though it was
    // the last line of the text.
    EXPECT_EQ(r.runs[0][0].hits, 2);
    EXPECT_EQ(r.level[1][1].first_clear_tries, 2);
    // The tries of a level come from its count lines, here the single "home 3 3". The first
    // clear's own number of tries, 2, is not added.
    EXPECT_EQ(level_tries(r.level[1][1]), 3);
}

// One refused text and what parse_records must report for it.
struct damage_case {
    std::string text;
    const char *problem;  // part of the reason
    // The value expected in the parser's newer result: 1 only where the version line names a
    // version above 2, and 0 for other damage.
    int newer;
};

// Each text is read over a full table, and the refusal must give the right reason, set newer and
// leave nothing of the old table behind.
TEST(RecordText, DamagedTextIsRefusedWithAReason)
{
    const std::string H = HEAD;
    const damage_case cases[] = {
        {"", "empty", 0},
        {"catchline-records=3\norigin=home\n", "line 1 names a later version", 1},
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
        // Version 1 knew no assisted clears; version 2 holds one a level.
        {H + "assisted 0 1 1000 5\n", "line 3 is of an unknown kind", 0},
        {"catchline-records=2\norigin=home\nassisted 0 1 1000 5\nassisted 0 1 900 6\n",
         "line 4 repeats the assisted clear of a level", 0},
        {"catchline-records=2\norigin=home\nassisted 0 1 0 5\n", "line 3 has a field that is not a number", 0},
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
        // Cut to 200 characters because one case is over 262144 bytes long. PrintToString escapes
        // the control bytes.
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 200)));
        // Filled beforehand, so that the empty table checked at the end shows that the parser
        // cleared it.
        records r = rich_table();
        std::string reason;
        int newer = 5;
        EXPECT_FALSE(parse_records(c.text, r, reason, newer));
        EXPECT_NE(reason.find(c.problem), std::string::npos) << reason;
        // Many damaged texts carry "qq" where the fault lies, so a reason that quoted its input
        // would be caught here.
        EXPECT_EQ(reason.find("qq"), std::string::npos) << "the text is not repeated: " << reason;
        EXPECT_EQ(newer, c.newer);
        EXPECT_TRUE(records_equal(r, records())) << "a refused text leaves an empty table";
    }
}

// Right at the limits the text is still read.
TEST(RecordText, TextAtItsLimitsIsRead)
{
    // These are the accepted neighbours of the refused cases above; a bound moved by one in either
    // direction fails one of the two tests.
    const std::string H = HEAD;
    // With 63 stores and the origin there are 64 names, and a further count line for home adds
    // none. Clears may equal tries, and dates may be 0. A most, first, best or run line stands
    // alone without a count line, since the reader does not require the facts to back each other
    // up.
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
        // The texts say version 1 and format_records writes version 2, so the bytes differ from
        // the input. The tables are compared instead, which shows that each value at its limit can
        // also be written.
        records again;
        ASSERT_TRUE(parse_records(format_records(r), again, reason, newer)) << reason;
        EXPECT_TRUE(records_equal(again, r));
    }
}

}  // namespace
