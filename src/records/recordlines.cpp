#include "records/recordlines.h"

#include <algorithm>
#include <cctype>

static const char *const DIFFICULTY_NAMES[RECORD_DIFFICULTIES] = {"EASY", "NORMAL", "HARD"};

const char *difficulty_name(int difficulty)
{
    return DIFFICULTY_NAMES[difficulty];
}

std::string in_game_font(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text.substr(0, RECORDS_TEXT_WIDTH);
}

static std::string num(int64_t v)
{
    return std::to_string(static_cast<long long>(v));
}

std::string time_text(int64_t ms)
{
    int64_t cs = std::max<int64_t>(ms, 0) / 10;
    int64_t s = cs / 100 % 60, m = cs / 6000 % 60, h = cs / 360000;
    auto two = [](int64_t v) { return (v < 10 ? "0" : "") + num(v); };
    std::string hundredths = "." + two(cs % 100);
    if (h > 0)
        return num(h) + ":" + two(m) + ":" + two(s) + hundredths;
    if (m > 0)
        return num(m) + ":" + two(s) + hundredths;
    return num(s) + hundredths;
}

std::string date_text(int64_t date)
{
    // Days to the civil calendar (proleptic Gregorian), counted from 0000-03-01
    // so that a leap day ends its year; no locale or time zone can move it.
    int64_t z = date_in_range(date) / 86400 + 719468;
    int64_t era = z / 146097, doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int64_t day = doy - (153 * mp + 2) / 5 + 1, month = mp < 10 ? mp + 3 : mp - 9;
    int64_t year = yoe + era * 400 + (month <= 2);
    auto two = [](int64_t v) { return (v < 10 ? "0" : "") + num(v); };
    return num(year) + "-" + two(month) + "-" + two(day);
}

std::string level_line(const records &r, int difficulty, int level)
{
    if (difficulty < 0 || difficulty >= RECORD_DIFFICULTIES || level < 1 || level > RECORD_LEVELS)
        return "";
    const level_record &l = r.level[difficulty][level - 1];
    int64_t tries = level_tries(l);
    if (tries == 0 && l.best.empty() && l.most_balls == 0)
        return "";
    std::string tried = "  TRIES " + num(tries);
    if (!l.best.empty())
        return "BEST " + time_text(l.best[0].ms) + tried;
    if (l.assisted.ms > 0)
        return "BEST " + time_text(l.assisted.ms) + " ASSISTED" + tried;
    return "MOST BALLS " + num(l.most_balls) + tried;
}

std::string clear_line(int64_t ms, int64_t before_ms, int assisted)
{
    std::string line = "TIME " + time_text(ms);
    if (assisted)
        return line + "  ASSISTED";
    if (before_ms <= 0 || ms >= before_ms)
        return line;
    // The difference of the two times as shown, so that it adds up on screen
    // (faster by less than a hundredth shows as -0.00).
    return line + "  NEW RECORD -" + time_text((before_ms / 10 - std::max<int64_t>(ms, 0) / 10) * 10);
}

std::string run_line(const run_time &run, int place)
{
    std::string line = "RUN " + time_text(run.ms);
    if (place < 1 || place > BEST_RUNS_KEPT)
        return line;
    static const char *const ORDINALS[BEST_RUNS_KEPT] = {"1ST", "2ND", "3RD", "4TH", "5TH"};
    return line + "  " + ORDINALS[place - 1] + " OF " + num(BEST_RUNS_KEPT) + " BEST";
}

// ---- The records table ----

// A column of the level rows: its head and a cell for each level.
struct column {
    const char *head;
    std::vector<std::string> cells;
};

static std::vector<column> level_columns(const records &r, int d)
{
    std::vector<column> cols = {{"LV", {}},    {"BEST", {}},  {"2ND", {}},    {"3RD", {}},     {"BALLS", {}},
                                {"TRIES", {}}, {"CLEARS", {}}, {"FIRST", {}}, {"ASSIST", {}}};
    for (int n = 0; n < RECORD_LEVELS; n++) {
        const level_record &l = r.level[d][n];
        cols[0].cells.push_back(num(n + 1));
        for (size_t i = 0; i < 3; i++)
            cols[1 + i].cells.push_back(i < l.best.size() ? time_text(l.best[i].ms) : "-");
        cols[4].cells.push_back(num(l.most_balls));
        cols[5].cells.push_back(num(level_tries(l)));
        cols[6].cells.push_back(num(level_clears(l)));
        cols[7].cells.push_back(l.first_clear_tries > 0 ? num(l.first_clear_tries) : "-");
        cols[8].cells.push_back(l.assisted.ms > 0 ? time_text(l.assisted.ms) : "-");
    }
    return cols;
}

// The head row and the level rows of the columns picked, right-aligned, gap
// spaces apart; false when a row would not fit the window.
static bool rows_of(const std::vector<column> &cols, const std::vector<int> &picked, size_t gap,
                    std::vector<std::string> &rows)
{
    rows.assign(RECORD_LEVELS + 1, "");
    for (size_t p = 0; p < picked.size(); p++) {
        const column &c = cols[picked[p]];
        size_t width = std::string(c.head).size();
        for (const std::string &cell : c.cells)
            width = std::max(width, cell.size());
        for (size_t row = 0; row < rows.size(); row++) {
            std::string cell = row == 0 ? c.head : c.cells[row - 1];
            rows[row] += std::string(p == 0 ? 0 : gap, ' ') + std::string(width - cell.size(), ' ') + cell;
        }
    }
    for (const std::string &row : rows)
        if (row.size() > RECORDS_TEXT_WIDTH)
            return false;
    return true;
}

// The level rows with as many columns as fit: the third and second best times
// go first, then the try of the first clear, then the most balls. The best
// assisted clear, apart from the best times, always shows.
static std::vector<std::string> level_rows(const records &r, int d)
{
    std::vector<column> cols = level_columns(r, d);
    const std::vector<int> choices[] = {{0, 1, 2, 3, 8, 4, 5, 6, 7}, {0, 1, 2, 8, 4, 5, 6, 7}, {0, 1, 8, 4, 5, 6, 7},
                                        {0, 1, 8, 4, 5, 6},          {0, 1, 8, 5, 6}};
    std::vector<std::string> rows;
    for (const std::vector<int> &picked : choices)
        for (size_t gap = 2; gap >= 1; gap--)
            if (rows_of(cols, picked, gap, rows))
                return rows;
    return rows;  // never: the last choice fits the largest numbers the text holds
}

std::vector<std::string> records_table(const records &r, int difficulty)
{
    if (difficulty < 0 || difficulty >= RECORD_DIFFICULTIES)
        return {};
    std::vector<std::string> lines = {std::string("RECORDS  ") + DIFFICULTY_NAMES[difficulty]};
    std::vector<std::string> rows = level_rows(r, difficulty);
    lines.insert(lines.end(), rows.begin(), rows.end());
    lines.push_back("");
    lines.push_back("BEST RUNS");
    const std::vector<run_time> &runs = r.runs[difficulty];
    if (runs.empty())
        lines.push_back("NONE YET");
    for (size_t i = 0; i < runs.size() && i < static_cast<size_t>(BEST_RUNS_KEPT); i++)
        lines.push_back(num(i + 1) + "  " + time_text(runs[i].ms) + "  HITS " + num(runs[i].hits) + "  " +
                        date_text(runs[i].date));
    return lines;
}
