// The records as the page's panel takes them: one difficulty's table as JSON.
#include <gtest/gtest.h>

#include <string>

#include "records/recordjson.h"
#include "records/records.h"
#include "records/tables.h"

namespace {

// Every number is there as kept, with the text the records screen shows.
TEST(RecordJson, ADifficultysTableIsItsData)
{
    // One failed try, two clears and one assisted clear go to NORMAL level 2, so the level must
    // show 4 tries and 3 clears, with the first clear on try 2. The slower clear is folded first,
    // so the ranks below prove sorting by time.
    records r;
    r.origin = "home";
    fold_try(r, fail(4, 1, 2), 10 * DAY);
    fold_try(r, clear(41230, 1, 2), 11 * DAY);
    fold_try(r, clear(39870, 1, 2), 12 * DAY);
    fold_try(r, helped(30000, 1, 2), 12 * DAY);
    fold_run(r, 1, run_time{754321, 3, 14 * DAY});
    std::string json = records_json(r, 1);
    // Searching backwards from position 0 can only match at the start, so this pins the opening
    // text. The assisted 30000 ms beats both best times yet stays out of "best".
    EXPECT_EQ(json.rfind("{\"difficulty\":1,\"name\":\"NORMAL\",\"levels\":[{\"level\":1,\"best\":[],\"assisted\":null,\"balls\":0,"
                         "\"tries\":0,\"clears\":0,\"firstClearTries\":0},{\"level\":2,\"best\":["
                         "{\"rank\":1,\"ms\":39870,\"time\":\"39.87\",\"date\":\"1970-01-13\",\"seconds\":1036800},"
                         "{\"rank\":2,\"ms\":41230,\"time\":\"41.23\",\"date\":\"1970-01-12\",\"seconds\":950400}],"
                         "\"assisted\":{\"ms\":30000,\"time\":\"30.00\",\"date\":\"1970-01-13\"},"
                         "\"balls\":19,\"tries\":4,\"clears\":3,\"firstClearTries\":2},",
                         0),
              0u)
        << json;
    EXPECT_NE(json.find("{\"level\":15,\"best\":[],\"assisted\":null,"), std::string::npos);
    const std::string runs =
        "],\"runs\":[{\"place\":1,\"ms\":754321,\"time\":\"12:34.32\",\"hits\":3,\"date\":\"1970-01-15\",\"seconds\":1209600}]}";
    EXPECT_EQ(json.substr(json.size() - runs.size()), runs);
    // The text `"runs":[]` has 9 characters and the closing brace is 1 more, so finding it 10 from
    // the end proves that the runs come last and are empty.
    EXPECT_EQ(records_json(r, 0).find("\"runs\":[]"), records_json(r, 0).size() - 10);
}

TEST(RecordJson, NoTableOutOfRange)
{
    // Both indexes lie just outside the valid range, and the answer is an empty string, not an
    // empty JSON object.
    EXPECT_EQ(records_json(rich_table(), -1), "");
    EXPECT_EQ(records_json(rich_table(), RECORD_DIFFICULTIES), "");
}

}  // namespace
