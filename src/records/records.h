// The records a player comes back to beat: for each difficulty and level the
// best clear times, the most balls of one try, how often it was tried and
// cleared; for each difficulty the best whole runs from level 1 to the winner
// screen. The table, folding a try into it, and the merge of two tables; the
// text they are kept in is recordtext.h's, the lines a player reads
// recordlines.h's. Pure: no Allegro, no files, no clock (every date is passed in).
//
// Counts are kept per store they were played in (its origin): a table merged
// with a copy of itself, or with an older copy of another store, counts
// nothing twice, since each origin's counts only ever grow and the merge keeps
// the larger. A game adds its own new tries to the store it writes to.
#ifndef RECORDS_H
#define RECORDS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

const int RECORD_DIFFICULTIES = 3;
const int RECORD_LEVELS = 15;
const int BEST_TIMES_KEPT = 3;
const int BEST_RUNS_KEPT = 5;

// The format this game writes; it reads this one and every earlier one
// (version 1 knew no assisted clears), and refuses a text of a later version
// with version_newer set.
const int RECORDS_VERSION = 2;
// Text longer than this, or a line longer than RECORDS_MAX_LINE, is damage.
const size_t RECORDS_MAX_BYTES = 256 * 1024;
const size_t RECORDS_MAX_LINE = 128;
// More stores than this in one table is damage: a player has a few.
const size_t RECORDS_MAX_ORIGINS = 64;
// An origin's name: 4 to 32 of a-z and 0-9.
const size_t ORIGIN_MIN = 4;
const size_t ORIGIN_MAX = 32;
// Bounds of every number the text holds (a count, a time in ms, a date in
// seconds since 1970 UTC): larger is damage.
const int64_t RECORD_COUNT_MAX = 1000000000;
const int64_t RECORD_MS_MAX = 100LL * 3600 * 1000;
const int64_t RECORD_DATE_MAX = 32503680000LL;  // the year 3000
// The most blue balls one try can collect: 20 balls at HARD, one of them green.
const int64_t RECORD_BALLS_MAX = 19;
// The game's font draws ' ' to 'Z' only, 53 glyphs across the window, and the
// records screen holds this many lines of them.
const size_t RECORDS_TEXT_WIDTH = 53;
const size_t RECORDS_TABLE_LINES = 24;

// A clear of a level: its game time and when it was made.
struct clear_time {
    int64_t ms;
    int64_t date;
};

// A whole run from level 1 to the winner screen.
struct run_time {
    int64_t ms;    // the game time of every try in it, failed ones too
    int64_t hits;
    int64_t date;
};

// How often one store tried and cleared a level.
struct origin_count {
    std::string origin;
    int64_t tries;
    int64_t clears;
};

struct level_record {
    std::vector<origin_count> counts;  // at most one per origin, in the order first met
    std::vector<clear_time> best;      // at most BEST_TIMES_KEPT, fastest first
    int64_t most_balls = 0;            // blue balls of the best try, cleared or not
    // The fastest clear made with slow motion or the balls frozen at some
    // moment: never among the best (ms 0: none).
    clear_time assisted = {0, 0};
    // The first clear: when, and the tries it took, that one included (0: none yet).
    int64_t first_clear_date = 0;
    int64_t first_clear_tries = 0;
};

struct records {
    std::string origin;  // the store this table is kept in; "" until one is named
    level_record level[RECORD_DIFFICULTIES][RECORD_LEVELS];  // [difficulty][level - 1]
    std::vector<run_time> runs[RECORD_DIFFICULTIES];         // at most BEST_RUNS_KEPT, fastest first
};

// What one try of a level came to, as play reports it.
struct try_result {
    int difficulty;    // 0 to 2
    int level;         // 1 to 15
    int64_t ms;        // frames of play times the frame's wait
    int balls;         // blue balls collected
    int cleared;       // 1 when the last blue ball was collected
    int assisted;      // 1 when slow motion or the frozen balls were used at any moment
};

// The totals over every origin.
int64_t level_tries(const level_record &l);
int64_t level_clears(const level_record &l);

// Whether two tables hold the same records, field by field (counts in order).
bool records_equal(const records &a, const records &b);

// Folds one try, ended at date, into r under r's own origin: a try more, a
// clear more and a clear time kept among the best when cleared, the most balls,
// the first clear. An assisted clear counts as a try and a clear, but its time
// is kept apart, as the level's fastest assisted clear, never among the best. Returns the level's best time before this try (0: none),
// for the next start wait to compare with. A try out of range (difficulty,
// level, balls, or a clear's ms outside 1 to RECORD_MS_MAX) changes nothing and
// returns 0, so that the table always writes a text that reads back.
int64_t fold_try(records &r, const try_result &t, int64_t date);

// Folds a whole run of difficulty d into r's best runs. Returns its place, 1
// to BEST_RUNS_KEPT, or 0 when it is not among them (or out of range).
int fold_run(records &r, int difficulty, const run_time &run);

// Merges from into into: per origin the larger counts, the best times and runs
// of both (each kept once), the most balls, the faster assisted clear, the
// earlier first clear. into's own
// origin stays, even when it is "": taking from's name would have two stores
// grow the same counts, of which a merge keeps only the larger. Merging the
// same table twice changes nothing the second time. A store beyond
// RECORDS_MAX_ORIGINS (room kept for into's own), or without a name, is left
// out of the counts.
void merge_records(records &into, const records &from);

// Adds the counts of added's origin to into's own origin's (the tries and
// clears a game made since it last wrote), and merges the rest as
// merge_records does. For a game's write into a store read afresh. When
// into has no origin yet (no file was there), it takes added's.
void add_records(records &into, const records &added);

// The table's order: fastest first; of two as fast, the earlier (of two runs,
// then the one of fewer hits). Every order is a total one, so a table sorts to
// the same list whatever order it was read in.
bool clear_before(const clear_time &a, const clear_time &b);
bool run_before(const run_time &a, const run_time &b);

// Whether two clears, or two runs, are the same one (kept once).
bool same_clear(const clear_time &a, const clear_time &b);
bool same_run(const run_time &a, const run_time &b);

// Whether origin may have counts in a table already counting origins (which
// it then joins): at most RECORDS_MAX_ORIGINS stores.
bool room_for(std::vector<std::string> &origins, const std::string &origin);

// The count of origin in l, or null when it has none.
const origin_count *count_in(const level_record &l, const std::string &origin);

// Whether name can name a store: ORIGIN_MIN to ORIGIN_MAX of a-z and 0-9.
bool origin_name_ok(const std::string &name);

// A date within what the text holds: 0 to RECORD_DATE_MAX.
int64_t date_in_range(int64_t date);

#endif
