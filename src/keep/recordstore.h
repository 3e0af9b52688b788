// The records kept between runs: read once at start, every try and whole run
// folded in as play reports it, and written at the same safe moments as the
// settings (never in a frame of play), through the same store code.
#ifndef RECORDSTORE_H
#define RECORDSTORE_H

#include <string>

#include "records/records.h"

// Reads the kept records. A damaged store is set aside under a name of its own
// and the game starts a fresh table; a store of a later version is left
// untouched and this run keeps its records in memory only; each costs one line
// on stderr, as does a store that cannot be read or had.
void start_records();

// The records as this game knows them: the store's as last read, with this
// game's own tries and runs since.
const records &known_records();

// 1 when the records are kept in the store, 0 when this run keeps them in
// memory only (no store, a store of a later version).
int records_kept();

// Folds a try that ended now into the records, dated now (date is set to it).
// Returns the level's best time before it (0: none), for the next start wait
// to compare with.
int64_t record_try(const try_result &t, int64_t &date);
int64_t record_try(const try_result &t);

// Folds a whole run that ended now into the records; its date is set here, in
// run. Returns its place among the kept runs, 1 to BEST_RUNS_KEPT, or 0.
int record_run(int difficulty, run_time &run);

// Writes this game's new tries and runs, if there are any, into the store read
// afresh, so that another game's written meanwhile are kept too. A store that
// cannot be written costs one line, once; the game plays on, and the next
// try writes again.
void keep_records();

// Merges another store's text (a copy carried from another machine or page)
// into the kept records and writes them. Returns 0, or -1 with reason: the copy
// is damaged or of a later version, or the records cannot be kept.
int import_records(const std::string &text, std::string &reason);

// The text of the records as kept, for a copy to carry elsewhere.
std::string records_text();

// Empties the records: the store's and this game's.
int forget_records(std::string &reason);

#endif
