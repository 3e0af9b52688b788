// The records as the player reads them: times, dates, the start wait's and the
// winner screen's lines, and the records screen's tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/recordlines.h"
#include "records/records.h"

#include "records/tables.h"

namespace {

TEST(RecordLines, TimesAndDatesReadAsAPlayerReadsThem)
{
    // Times are cut to hundredths, never rounded up: 59999 ms stays 59.99 and does not turn into
    // 1:00.00. Minutes appear from 60000 ms on and hours when needed, as in 3723450 = 3600000 +
    // 120000 + 3450. Hours do not roll over into days.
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
    // Days change at multiples of 86400 seconds from 1970-01-01, so 86399 is still the first day.
    // The year 2000 has a 29 February and 2100 has none: the second before 2100-03-01 falls on 28
    // February.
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

TEST(RecordLines, TheLinesAtAStartWaitAndAfterAClear)
{
    records r = rich_table();
    // A level without tries, a difficulty of 3 and a level of 16 all give an empty line. The
    // arguments of clear_line are the new time, the best before it (0 for none) and whether the
    // clear was assisted. The gain is the difference of the two times as shown: 12340 and 11209 ms
    // show as 12.34 and 11.20, so it reads 1.14 although they are 1131 ms apart. Whether it is a
    // record is decided on the full milliseconds, hence a gain of -0.00. A run at place 0 was not
    // kept and names no place.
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
        {clear_line(12340, 0, 0), "TIME 12.34"},                           // a first clear: nothing to beat
        {clear_line(11200, 12340, 0), "TIME 11.20  NEW RECORD -1.14"},
        {clear_line(11209, 12340, 0), "TIME 11.20  NEW RECORD -1.14"},     // as the two times show it
        {clear_line(59000, 61500, 0), "TIME 59.00  NEW RECORD -2.50"},
        {clear_line(12340, 12340, 0), "TIME 12.34"},                       // as fast is no record
        {clear_line(13000, 12340, 0), "TIME 13.00"},                       // slower
        {clear_line(12342, 12348, 0), "TIME 12.34  NEW RECORD -0.00"},     // faster by under a hundredth
        {clear_line(11200, 12340, 1), "TIME 11.20  ASSISTED"},             // helped: no record
        {clear_line(12340, 0, 1), "TIME 12.34  ASSISTED"},
        {run_line(run_time{754560, 3, 0}, 3), "RUN 12:34.56  3RD OF 5 BEST"},
        {run_line(run_time{754560, 3, 0}, 1), "RUN 12:34.56  1ST OF 5 BEST"},
        {run_line(run_time{754560, 3, 0}, 0), "RUN 12:34.56"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.line, c.expected);
}

// Splits a table row at its spaces so that the tests compare the cells and not the column widths.
// A run of spaces gives no empty words.
std::vector<std::string> words_of(const std::string &line)
{
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise never be pushed.
    for (char c : line + " ")
        if (c != ' ')
            word += c;
        else if (!word.empty())
            words.push_back(word), word.clear();
    return words;
}

// Names the type for the expected rows. Those stand in an extra pair of parentheses, because the
// macro would otherwise split its arguments at the commas inside the braces.
typedef std::vector<std::string> words;

// An assisted clear shows apart from the best times, in the table and at the
// start wait, and never hides a best time.
TEST(RecordLines, AnAssistedClearShowsApart)
{
    // The assisted 38.50 is faster than the best 39.87 but may only fill the ASSIST column. It
    // still counts, taking EASY level 1 from 4 tries and 3 clears to 5 and 4.
    records r = rich_table();
    fold_try(r, helped(38500), 20 * DAY);
    fold_try(r, helped(50000, 1, 4), 20 * DAY);
    std::vector<std::string> easy = records_table(r, 0);
    EXPECT_EQ(words_of(easy[2]), (words{"1", "39.87", "40.00", "41.23", "38.50", "19", "5", "4", "1"}));
    std::vector<std::string> normal = records_table(r, 1);
    EXPECT_EQ(words_of(normal[5]), (words{"4", "-", "-", "-", "50.00", "19", "1", "1", "1"}));
    EXPECT_EQ(level_line(r, 0, 1), "BEST 39.87  TRIES 5");
    // With no unassisted clear to show, the assisted time takes its place and is marked as such.
    EXPECT_EQ(level_line(r, 1, 4), "BEST 50.00 ASSISTED  TRIES 1");
}

TEST(RecordLines, TheTableShowsEveryLevelAndTheBestRuns)
{
    records r = rich_table();
    std::vector<std::string> easy = records_table(r, 0);
    // A title, the column heads and 15 levels fill rows 0 to 16, so level n stands in row n + 1.
    // The heading of the runs is row 18, and the two EASY runs bring the count to 21.
    ASSERT_EQ(easy.size(), 21u);
    EXPECT_NE(easy[0].find("EASY"), std::string::npos);
    EXPECT_EQ(words_of(easy[1]), (words{"LV", "BEST", "2ND", "3RD", "ASSIST", "BALLS", "TRIES", "CLEARS", "FIRST"}));
    EXPECT_EQ(words_of(easy[2]), (words{"1", "39.87", "40.00", "41.23", "-", "19", "4", "3", "1"}));
    // A level that was tried but not cleared has a dash under FIRST, while its counts stay
    // numbers.
    EXPECT_EQ(words_of(easy[3]), (words{"2", "-", "-", "-", "-", "2", "1", "0", "-"}));
    EXPECT_EQ(words_of(easy[16]), (words{"15", "-", "-", "-", "-", "0", "0", "0", "-"}));
    EXPECT_EQ(easy[18], "BEST RUNS");
    EXPECT_EQ(words_of(easy[19]), (words{"1", "11:40.00", "HITS", "9", "1970-01-16"}));
    EXPECT_EQ(words_of(easy[20]), (words{"2", "12:34.32", "HITS", "3", "1970-01-15"}));
    std::vector<std::string> normal = records_table(r, 1);
    EXPECT_NE(normal[0].find("NORMAL"), std::string::npos);
    EXPECT_EQ(normal.back(), "NONE YET");
    std::vector<std::string> hard = records_table(r, 2);
    EXPECT_NE(hard[0].find("HARD"), std::string::npos);
    EXPECT_EQ(words_of(hard[16]), (words{"15", "2:03.45", "-", "-", "-", "19", "1", "1", "1"}));
    EXPECT_EQ(words_of(hard.back()), (words{"1", "1:02:03.45", "HITS", "0", "1970-01-10"}));
    EXPECT_TRUE(records_table(r, 3).empty());
}


// The game's font has ' ' to 'Z' only, 53 of them across the window, and the
// records screen 24 lines.
TEST(RecordLines, EveryLineFitsTheWindowAndTheFont)
{
    std::vector<std::string> lines;
    // The fullest and the empty table stand beside an ordinary one, since dashes and "NONE YET"
    // must fit the font as well.
    for (const records &r : {rich_table(), largest_table(), records()}) {
        for (int d = 0; d < RECORD_DIFFICULTIES; d++) {
            std::vector<std::string> table = records_table(r, d);
            EXPECT_LE(table.size(), RECORDS_TABLE_LINES);
            lines.insert(lines.end(), table.begin(), table.end());
            for (int level = 1; level <= RECORD_LEVELS; level++)
                lines.push_back(level_line(r, d, level));
        }
    }
    // The first line has a nearly longest time with a tiny gain, the second a tiny time with the
    // longest gain, 100:00:00.00, so each part is tried at its widest.
    lines.push_back(clear_line(RECORD_MS_MAX - 10, RECORD_MS_MAX, 0));
    lines.push_back(clear_line(1, RECORD_MS_MAX, 0));
    lines.push_back(run_line(run_time{RECORD_MS_MAX, RECORD_COUNT_MAX, RECORD_DATE_MAX}, 5));
    for (const std::string &line : lines) {
        EXPECT_LE(line.size(), RECORDS_TEXT_WIDTH) << line;
        // Lower case letters lie after 'Z' and would fail here.
        for (char c : line)
            EXPECT_TRUE(c >= ' ' && c <= 'Z') << line;
    }
    std::vector<std::string> largest = records_table(largest_table(), 0);
    EXPECT_EQ(words_of(largest[1])[1], "BEST") << "the best time and the tries always have a column";
    EXPECT_EQ(words_of(largest[2])[1], "100:00:00.00");
    EXPECT_NE(largest[1].find("TRIES"), std::string::npos);
    // This total is larger than 32 bits can hold, so it must be summed in a wider type and printed
    // whole.
    EXPECT_NE(largest[2].find("64000000000"), std::string::npos);
}

}  // namespace
