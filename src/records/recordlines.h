// The records as the player reads them, in the game's font: the lines of a
// start wait and the winner screen, and the records screen's tables. Pure: no
// Allegro, no files, no clock.
#ifndef RECORDLINES_H
#define RECORDLINES_H

#include <cstdint>
#include <string>
#include <vector>

#include "records/records.h"

// A game time as a player reads it: "12.34", "1:02.34", "1:02:03.45".
std::string time_text(int64_t ms);

// The line a level's start wait shows once it has been tried at difficulty d:
// its best time and tries (the best assisted time, said so, while it has no
// other clear), or while it has no clear the most balls and tries;
// "" when never tried.
std::string level_line(const records &r, int difficulty, int level);

// The line after a clear: the time made, and "NEW RECORD" with how much
// faster when it beats before_ms (the best before it; 0: none, and a first
// clear has no record to beat, so it shows the time only); an assisted clear
// beats nothing and says "ASSISTED" after its time.
std::string clear_line(int64_t ms, int64_t before_ms, int assisted);

// The winner screen's line: the run's time and its place among the kept runs.
std::string run_line(const run_time &run, int place);

// The name of difficulty 0 to 2 as the player reads it: "EASY", "NORMAL", "HARD".
const char *difficulty_name(int difficulty);

// Text of the game's own (a reason, say) as the game's font can show it: in
// capitals, cut to RECORDS_TEXT_WIDTH characters.
std::string in_game_font(std::string text);

// A date (seconds since 1970) as the day it was in UTC: "2027-01-03".
std::string date_text(int64_t date);

// The table of difficulty d, a line each, as the records screen and
// --records show it: a heading, a row per level, the best runs. At most
// RECORDS_TABLE_LINES lines of at most RECORDS_TEXT_WIDTH characters.
std::vector<std::string> records_table(const records &r, int difficulty);

#endif
