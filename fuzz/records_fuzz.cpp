// Fuzzes the records' reader with the properties that matter for a file that
// can come from anywhere: whatever it accepts is written to a text that reads
// back to the same table and the same text, merging the table into itself
// changes nothing, play folded into it still writes a text that reads back,
// and every line the player reads fits the window and the font. Whatever it
// refuses, it refuses with a reason and an empty table.
#include <cstdlib>
#include <string>

#include "records/recordlines.h"
#include "records/records.h"
#include "records/recordtext.h"

namespace {

// The text of r must read back to r, and write the same bytes again.
void must_read_back(const records &r)
{
    std::string text = format_records(r);
    records back;
    std::string reason;
    int newer = 0;
    if (!parse_records(text, back, reason, newer) || !records_equal(back, r) || format_records(back) != text)
        std::abort();
}

void must_fit(const std::string &line)
{
    if (line.size() > RECORDS_TEXT_WIDTH)
        std::abort();
    for (char c : line)
        if (c < ' ' || c > 'Z')
            std::abort();
}

void must_show(const records &r)
{
    for (int d = 0; d < RECORD_DIFFICULTIES; d++) {
        std::vector<std::string> table = records_table(r, d);
        if (table.size() > RECORDS_TABLE_LINES)
            std::abort();
        for (const std::string &line : table)
            must_fit(line);
        for (int level = 1; level <= RECORD_LEVELS; level++)
            must_fit(level_line(r, d, level));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);
    records r;
    std::string reason;
    int newer = 0;
    if (!parse_records(text, r, reason, newer)) {
        if (reason.empty() || !records_equal(r, records()))
            std::abort();
        return 0;
    }
    must_read_back(r);
    must_show(r);
    records twice = r;
    merge_records(twice, r);
    if (!records_equal(twice, r))
        std::abort();
    // A game of another store adds its play: the store still writes a text
    // that reads back, and the same copy merged again counts nothing twice.
    records game;
    game.origin = "fuzzgame";
    fold_try(game, try_result{static_cast<int>(size % 3), static_cast<int>(size % 15) + 1, 1234, 19, 1}, 5);
    fold_run(game, static_cast<int>(size % 3), run_time{98765, 3, 6});
    records added = r;
    add_records(added, game);
    must_read_back(added);
    records merged = added;
    merge_records(merged, r);
    if (!records_equal(merged, added))
        std::abort();
    return 0;
}
