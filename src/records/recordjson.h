// The records as data for the page's Records panel: one difficulty's table as
// JSON, each number with the text the records screen shows for it, so that the
// page builds its own tables and never reads the screen's text. Pure: no
// Allegro, no files, no clock.
#ifndef RECORDJSON_H
#define RECORDJSON_H

#include <string>

#include "records/records.h"

// The table of difficulty d as a JSON object:
//   {"difficulty": d, "name": "EASY",
//    "levels": [{"level": 1, "best": [{"rank": 1, "ms": 12340, "time": "12.34", "date": "2027-01-03",
//                                      "seconds": 1799000000}, ...],
//                "assisted": {"ms": ..., "time": ..., "date": ...} or null,
//                "balls": 4, "tries": 9, "clears": 2, "firstClearTries": 3 (0: no clear yet)}, ... 15 of them],
//    "runs": [{"place": 1, "ms": 754321, "time": "12:34.32", "hits": 3, "date": "2027-01-03",
//              "seconds": 1799000000}, ...]}
// A date's seconds (since 1970, as the records keep it) name, with the rest,
// the replay kept of a best time or run (keep/replaystore.h).
// "" for a difficulty out of range. Every string is of the game's own making
// (names, times, dates), so none needs escaping.
std::string records_json(const records &r, int d);

#endif
