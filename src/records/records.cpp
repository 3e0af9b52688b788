#include "records/records.h"

#include <algorithm>

#include "text/lines.h"

static const char VERSION_KEY[] = "catchline-records=";
static const char ORIGIN_KEY[] = "origin=";
static const char *const DIFFICULTY_NAMES[RECORD_DIFFICULTIES] = {"EASY", "NORMAL", "HARD"};

// ---- The table ----

int64_t level_tries(const level_record &l)
{
    int64_t tries = 0;
    for (const origin_count &c : l.counts)
        tries += c.tries;
    return tries;
}

int64_t level_clears(const level_record &l)
{
    int64_t clears = 0;
    for (const origin_count &c : l.counts)
        clears += c.clears;
    return clears;
}

// Fastest first; of two as fast, the earlier; so every order is a total one
// and a table sorts to the same list whatever order it was read in.
static bool clear_before(const clear_time &a, const clear_time &b)
{
    return a.ms != b.ms ? a.ms < b.ms : a.date < b.date;
}

static bool same_clear(const clear_time &a, const clear_time &b)
{
    return a.ms == b.ms && a.date == b.date;
}

// Fastest first; then the earlier; then the one with fewer hits.
static bool run_before(const run_time &a, const run_time &b)
{
    if (a.ms != b.ms)
        return a.ms < b.ms;
    return a.date != b.date ? a.date < b.date : a.hits < b.hits;
}

static bool same_run(const run_time &a, const run_time &b)
{
    return a.ms == b.ms && a.hits == b.hits && a.date == b.date;
}

// Sorted, each entry once, the best `kept` of them: the same times from two
// stores are one clear, not two.
template <typename T>
static void keep_best(std::vector<T> &list, bool (*before)(const T &, const T &), bool (*same)(const T &, const T &),
                      size_t kept)
{
    std::sort(list.begin(), list.end(), before);
    list.erase(std::unique(list.begin(), list.end(), same), list.end());
    if (list.size() > kept)
        list.resize(kept);
}

static bool same_level(const level_record &a, const level_record &b)
{
    if (a.counts.size() != b.counts.size() || a.best.size() != b.best.size() || a.most_balls != b.most_balls ||
        a.first_clear_date != b.first_clear_date || a.first_clear_tries != b.first_clear_tries)
        return false;
    for (size_t i = 0; i < a.counts.size(); i++)
        if (a.counts[i].origin != b.counts[i].origin || a.counts[i].tries != b.counts[i].tries ||
            a.counts[i].clears != b.counts[i].clears)
            return false;
    for (size_t i = 0; i < a.best.size(); i++)
        if (!same_clear(a.best[i], b.best[i]))
            return false;
    return true;
}

bool records_equal(const records &a, const records &b)
{
    if (a.origin != b.origin)
        return false;
    for (int d = 0; d < RECORD_DIFFICULTIES; d++) {
        if (a.runs[d].size() != b.runs[d].size())
            return false;
        for (size_t i = 0; i < a.runs[d].size(); i++)
            if (!same_run(a.runs[d][i], b.runs[d][i]))
                return false;
        for (int n = 0; n < RECORD_LEVELS; n++)
            if (!same_level(a.level[d][n], b.level[d][n]))
                return false;
    }
    return true;
}

// A count never passes what the text can hold: a sum of stores stops there.
static int64_t capped(int64_t count)
{
    return std::min(count, RECORD_COUNT_MAX);
}

static int64_t date_in_range(int64_t date)
{
    return std::max<int64_t>(0, std::min(date, RECORD_DATE_MAX));
}

static const origin_count *count_in(const level_record &l, const std::string &origin)
{
    for (const origin_count &c : l.counts)
        if (c.origin == origin)
            return &c;
    return nullptr;
}

static origin_count *count_of(level_record &l, const std::string &origin)
{
    return const_cast<origin_count *>(count_in(l, origin));
}

// The entry of origin in l, made (with no tries) when there is none.
static origin_count &count_made(level_record &l, const std::string &origin)
{
    origin_count *c = count_of(l, origin);
    if (c)
        return *c;
    l.counts.push_back(origin_count{origin, 0, 0});
    return l.counts.back();
}

static bool origin_name_ok(const std::string &name)
{
    if (name.size() < ORIGIN_MIN || name.size() > ORIGIN_MAX)
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// ---- Folding play into the table ----

static bool try_in_range(const try_result &t)
{
    if (t.difficulty < 0 || t.difficulty >= RECORD_DIFFICULTIES || t.level < 1 || t.level > RECORD_LEVELS)
        return false;
    if (t.balls < 0 || t.balls > RECORD_BALLS_MAX)
        return false;
    return !t.cleared || (t.ms >= 1 && t.ms <= RECORD_MS_MAX);
}

int64_t fold_try(records &r, const try_result &t, int64_t date)
{
    if (!try_in_range(t))
        return 0;
    level_record &l = r.level[t.difficulty][t.level - 1];
    int64_t before = l.best.empty() ? 0 : l.best[0].ms;
    date = date_in_range(date);
    origin_count &c = count_made(l, r.origin);
    c.tries = capped(c.tries + 1);
    l.most_balls = std::max<int64_t>(l.most_balls, t.balls);
    if (!t.cleared)
        return before;
    c.clears = capped(c.clears + 1);
    l.best.push_back(clear_time{t.ms, date});
    keep_best(l.best, clear_before, same_clear, BEST_TIMES_KEPT);
    if (l.first_clear_tries == 0) {
        l.first_clear_date = date;
        l.first_clear_tries = capped(level_tries(l));
    }
    return before;
}

int fold_run(records &r, int difficulty, const run_time &run)
{
    if (difficulty < 0 || difficulty >= RECORD_DIFFICULTIES || run.ms < 1 || run.ms > RECORD_MS_MAX || run.hits < 0 ||
        run.hits > RECORD_COUNT_MAX)
        return 0;
    run_time kept = run;
    kept.date = date_in_range(run.date);
    std::vector<run_time> &runs = r.runs[difficulty];
    runs.push_back(kept);
    keep_best(runs, run_before, same_run, BEST_RUNS_KEPT);
    for (size_t i = 0; i < runs.size(); i++)
        if (same_run(runs[i], kept))
            return static_cast<int>(i) + 1;
    return 0;
}

// ---- Merging two tables ----

// The stores r counts, its own first even before it has a count.
static std::vector<std::string> origins_of(const records &r)
{
    std::vector<std::string> origins;
    if (!r.origin.empty())
        origins.push_back(r.origin);
    for (const auto &levels : r.level)
        for (const level_record &l : levels)
            for (const origin_count &c : l.counts)
                if (std::find(origins.begin(), origins.end(), c.origin) == origins.end())
                    origins.push_back(c.origin);
    return origins;
}

// Whether origin may have counts in a table counting origins, which it joins.
static bool room_for(std::vector<std::string> &origins, const std::string &origin)
{
    if (std::find(origins.begin(), origins.end(), origin) != origins.end())
        return true;
    if (origins.size() >= RECORDS_MAX_ORIGINS)
        return false;
    origins.push_back(origin);
    return true;
}

// Everything of from's level but its counts: the best times, the most balls,
// the earlier first clear (of two the same day, the one of fewer tries).
static void merge_feats(level_record &into, const level_record &from)
{
    into.best.insert(into.best.end(), from.best.begin(), from.best.end());
    keep_best(into.best, clear_before, same_clear, BEST_TIMES_KEPT);
    into.most_balls = std::max(into.most_balls, from.most_balls);
    if (from.first_clear_tries == 0)
        return;
    bool earlier = from.first_clear_date < into.first_clear_date ||
                   (from.first_clear_date == into.first_clear_date && from.first_clear_tries < into.first_clear_tries);
    if (into.first_clear_tries == 0 || earlier) {
        into.first_clear_date = from.first_clear_date;
        into.first_clear_tries = from.first_clear_tries;
    }
}

// Merges every level and run of from, the counts of origin skip aside. The
// larger count of each store wins: each only ever grows. Counts under no name
// (a game that has not named its store) belong to no store: only add_records
// moves them, to the store written to.
static void merge_all_but(records &into, const records &from, const std::string *skip)
{
    std::vector<std::string> origins = origins_of(into);
    for (int d = 0; d < RECORD_DIFFICULTIES; d++) {
        for (int n = 0; n < RECORD_LEVELS; n++) {
            level_record &l = into.level[d][n];
            for (const origin_count &c : from.level[d][n].counts) {
                if ((skip && c.origin == *skip) || !origin_name_ok(c.origin) || !room_for(origins, c.origin))
                    continue;
                origin_count &mine = count_made(l, c.origin);
                mine.tries = std::max(mine.tries, c.tries);
                mine.clears = std::max(mine.clears, c.clears);
            }
            merge_feats(l, from.level[d][n]);
        }
        into.runs[d].insert(into.runs[d].end(), from.runs[d].begin(), from.runs[d].end());
        keep_best(into.runs[d], run_before, same_run, BEST_RUNS_KEPT);
    }
}

void merge_records(records &into, const records &from)
{
    merge_all_but(into, from, nullptr);
}

void add_records(records &into, const records &added)
{
    if (into.origin.empty())
        into.origin = added.origin;
    merge_all_but(into, added, &added.origin);
    for (int d = 0; d < RECORD_DIFFICULTIES; d++)
        for (int n = 0; n < RECORD_LEVELS; n++) {
            const origin_count *c = count_in(added.level[d][n], added.origin);
            if (!c || (c->tries == 0 && c->clears == 0))
                continue;
            origin_count &mine = count_made(into.level[d][n], into.origin);
            mine.tries = capped(mine.tries + c->tries);
            mine.clears = std::min(mine.tries, capped(mine.clears + c->clears));
        }
}

// ---- The text ----

static std::string num(int64_t v)
{
    return std::to_string(static_cast<long long>(v));
}

// The lines of one level, d and n its place in the table.
static void format_level(std::string &text, const level_record &l, int d, int n)
{
    std::string at = " " + num(d) + " " + num(n + 1) + " ";
    for (const origin_count &c : l.counts)
        text += "count" + at + c.origin + " " + num(c.tries) + " " + num(c.clears) + "\n";
    std::vector<clear_time> best = l.best;
    std::sort(best.begin(), best.end(), clear_before);
    for (const clear_time &b : best)
        text += "best" + at + num(b.ms) + " " + num(b.date) + "\n";
    if (l.most_balls > 0)
        text += "most" + at + num(l.most_balls) + "\n";
    if (l.first_clear_tries > 0)
        text += "first" + at + num(l.first_clear_date) + " " + num(l.first_clear_tries) + "\n";
}

std::string format_records(const records &r)
{
    std::string text = std::string(VERSION_KEY) + num(RECORDS_VERSION) + "\n" + ORIGIN_KEY + r.origin + "\n";
    for (int d = 0; d < RECORD_DIFFICULTIES; d++) {
        for (int n = 0; n < RECORD_LEVELS; n++)
            format_level(text, r.level[d][n], d, n);
        std::vector<run_time> runs = r.runs[d];
        std::sort(runs.begin(), runs.end(), run_before);
        for (const run_time &run : runs)
            text += "run " + num(d) + " " + num(run.ms) + " " + num(run.hits) + " " + num(run.date) + "\n";
    }
    return text;
}

// ---- Reading the text ----

// Only printable ASCII: a stray \r or a byte of another encoding means the
// text is not ours.
static bool is_printable(const std::string &line)
{
    for (unsigned char c : line)
        if (c < 0x20 || c >= 0x7F)
            return false;
    return true;
}

// A number as this game writes it: decimal digits, no sign, no leading zero.
static bool number_in(const std::string &s, int64_t low, int64_t high, int64_t &v)
{
    if (s.empty() || s.size() > 18 || (s[0] == '0' && s.size() > 1))
        return false;
    v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    return v >= low && v <= high;
}

// The line's fields between single spaces, or none when two spaces meet or
// the line begins or ends in one.
static std::vector<std::string> fields_of(const std::string &line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t end = line.find(' ', start);
        std::string field = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (field.empty())
            return {};
        fields.push_back(field);
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

// What the reader knows of the table while it reads.
struct reading {
    records &r;
    std::vector<std::string> origins;  // every store named so far, the file's own first
    bool most_seen[RECORD_DIFFICULTIES][RECORD_LEVELS];
    bool first_seen[RECORD_DIFFICULTIES][RECORD_LEVELS];
};

// The level a line is about (fields 1 and 2), or nullptr when out of range.
static level_record *level_at(reading &in, const std::vector<std::string> &f, int &d, int &n)
{
    int64_t dv = 0, lv = 0;
    d = n = 0;
    if (!number_in(f[1], 0, RECORD_DIFFICULTIES - 1, dv) || !number_in(f[2], 1, RECORD_LEVELS, lv))
        return nullptr;
    d = static_cast<int>(dv);
    n = static_cast<int>(lv) - 1;
    return &in.r.level[d][n];
}

static const char OUT_OF_RANGE[] = "has a field that is not a number in its range";

static std::string read_count(reading &in, const std::vector<std::string> &f)
{
    int d, n;
    level_record *l = level_at(in, f, d, n);
    int64_t tries, clears;
    if (!l || !number_in(f[4], 1, RECORD_COUNT_MAX, tries) || !number_in(f[5], 0, RECORD_COUNT_MAX, clears))
        return OUT_OF_RANGE;
    if (!origin_name_ok(f[3]))
        return "has a store name that is not " + num(ORIGIN_MIN) + " to " + num(ORIGIN_MAX) + " of a-z and 0-9";
    if (clears > tries)
        return "has more clears than tries";
    if (count_of(*l, f[3]))
        return "repeats the count of a level in one store";
    if (!room_for(in.origins, f[3]))
        return "names more than " + num(RECORDS_MAX_ORIGINS) + " stores";
    l->counts.push_back(origin_count{f[3], tries, clears});
    return "";
}

static std::string read_best(reading &in, const std::vector<std::string> &f)
{
    int d, n;
    level_record *l = level_at(in, f, d, n);
    clear_time b;
    if (!l || !number_in(f[3], 1, RECORD_MS_MAX, b.ms) || !number_in(f[4], 0, RECORD_DATE_MAX, b.date))
        return OUT_OF_RANGE;
    if (l->best.size() >= static_cast<size_t>(BEST_TIMES_KEPT))
        return "holds more than " + num(BEST_TIMES_KEPT) + " best times of a level";
    for (const clear_time &other : l->best)
        if (same_clear(other, b))
            return "repeats a best time";
    l->best.push_back(b);
    return "";
}

static std::string read_most(reading &in, const std::vector<std::string> &f)
{
    int d, n;
    level_record *l = level_at(in, f, d, n);
    int64_t balls;
    if (!l || !number_in(f[3], 1, RECORD_BALLS_MAX, balls))
        return OUT_OF_RANGE;
    if (in.most_seen[d][n])
        return "repeats the most balls of a level";
    in.most_seen[d][n] = true;
    l->most_balls = balls;
    return "";
}

static std::string read_first(reading &in, const std::vector<std::string> &f)
{
    int d, n;
    level_record *l = level_at(in, f, d, n);
    int64_t date, tries;
    if (!l || !number_in(f[3], 0, RECORD_DATE_MAX, date) || !number_in(f[4], 1, RECORD_COUNT_MAX, tries))
        return OUT_OF_RANGE;
    if (in.first_seen[d][n])
        return "repeats the first clear of a level";
    in.first_seen[d][n] = true;
    l->first_clear_date = date;
    l->first_clear_tries = tries;
    return "";
}

static std::string read_run(reading &in, const std::vector<std::string> &f)
{
    int64_t d;
    run_time run;
    if (!number_in(f[1], 0, RECORD_DIFFICULTIES - 1, d) || !number_in(f[2], 1, RECORD_MS_MAX, run.ms) ||
        !number_in(f[3], 0, RECORD_COUNT_MAX, run.hits) || !number_in(f[4], 0, RECORD_DATE_MAX, run.date))
        return OUT_OF_RANGE;
    std::vector<run_time> &runs = in.r.runs[d];
    if (runs.size() >= static_cast<size_t>(BEST_RUNS_KEPT))
        return "holds more than " + num(BEST_RUNS_KEPT) + " runs of a difficulty";
    for (const run_time &other : runs)
        if (same_run(other, run))
            return "repeats a run";
    runs.push_back(run);
    return "";
}

// The kinds of line after the origin: the first field names one.
static const struct {
    const char *kind;
    size_t fields;
    std::string (*read)(reading &, const std::vector<std::string> &);
} LINE_KINDS[] = {
    {"count", 6, read_count}, {"best", 5, read_best}, {"most", 4, read_most},
    {"first", 5, read_first}, {"run", 5, read_run},
};

// Why a fact line is not a good one, or "" when it is read into in.
static std::string read_fact(reading &in, const std::string &line)
{
    if (line.size() > RECORDS_MAX_LINE)
        return "is longer than " + num(RECORDS_MAX_LINE) + " characters";
    if (!is_printable(line))
        return "holds a character that is not printable ASCII";
    std::vector<std::string> f = fields_of(line);
    if (f.empty())
        return "is not fields between single spaces";
    for (const auto &k : LINE_KINDS)
        if (f[0] == k.kind) {
            if (f.size() != k.fields)
                return "does not have the " + num(k.fields) + " fields of its kind";
            return k.read(in, f);
        }
    return "is of an unknown kind";
}

// Why the first line is not this version's, or "": newer is set for a later one.
static std::string version_problem(const std::string &text, int &newer)
{
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    size_t key = sizeof VERSION_KEY - 1;
    if (line.size() > RECORDS_MAX_LINE || line.compare(0, key, VERSION_KEY) != 0)
        return "line 1 is not the version line";
    std::string value = line.substr(key);
    int64_t v;
    if (!number_in(value, 1, RECORDS_VERSION, v)) {
        bool later = !value.empty() && value[0] != '0' && value.find_first_not_of("0123456789") == std::string::npos;
        if (!later)
            return "line 1 does not hold a version number";
        newer = 1;
        return "line 1 names a later version than this game reads";
    }
    return "";
}

// Why line 2 does not name the store, or "" when it names it in r.
static std::string origin_problem(const std::vector<std::string> &lines, records &r)
{
    if (lines.size() < 2 || lines[1].compare(0, sizeof ORIGIN_KEY - 1, ORIGIN_KEY) != 0)
        return "line 2 is not the origin line";
    std::string name = lines[1].substr(sizeof ORIGIN_KEY - 1);
    if (!origin_name_ok(name))
        return "line 2 has an origin that is not " + num(ORIGIN_MIN) + " to " + num(ORIGIN_MAX) + " of a-z and 0-9";
    r.origin = name;
    return "";
}

// Why the text is not records this game can read, or "" when read into r.
static std::string text_problem(const std::string &text, records &r, int &newer)
{
    if (text.empty())
        return "it is empty";
    std::string problem = version_problem(text, newer);
    if (!problem.empty())
        return problem;
    if (text.size() > RECORDS_MAX_BYTES)
        return "it is longer than " + num(RECORDS_MAX_BYTES) + " bytes";
    std::vector<std::string> lines = lines_of(text);
    problem = origin_problem(lines, r);
    if (!problem.empty())
        return problem;
    reading in{r, {r.origin}, {}, {}};
    for (size_t i = 2; i < lines.size(); i++) {
        problem = read_fact(in, lines[i]);
        if (!problem.empty())
            return "line " + num(i + 1) + " " + problem;
    }
    for (int d = 0; d < RECORD_DIFFICULTIES; d++) {
        for (level_record &l : r.level[d])
            std::sort(l.best.begin(), l.best.end(), clear_before);
        std::sort(r.runs[d].begin(), r.runs[d].end(), run_before);
    }
    return "";
}

bool parse_records(const std::string &text, records &r, std::string &reason, int &version_newer)
{
    r = records();
    version_newer = 0;
    reason = text_problem(text, r, version_newer);
    if (!reason.empty())
        r = records();
    return reason.empty();
}

// ---- What the player reads ----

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
    return "MOST BALLS " + num(l.most_balls) + tried;
}

std::string clear_line(int64_t ms, int64_t before_ms)
{
    std::string line = "TIME " + time_text(ms);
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
    std::vector<column> cols = {{"LV", {}},    {"BEST", {}},  {"2ND", {}},    {"3RD", {}},
                                {"BALLS", {}}, {"TRIES", {}}, {"CLEARS", {}}, {"FIRST", {}}};
    for (int n = 0; n < RECORD_LEVELS; n++) {
        const level_record &l = r.level[d][n];
        cols[0].cells.push_back(num(n + 1));
        for (size_t i = 0; i < 3; i++)
            cols[1 + i].cells.push_back(i < l.best.size() ? time_text(l.best[i].ms) : "-");
        cols[4].cells.push_back(num(l.most_balls));
        cols[5].cells.push_back(num(level_tries(l)));
        cols[6].cells.push_back(num(level_clears(l)));
        cols[7].cells.push_back(l.first_clear_tries > 0 ? num(l.first_clear_tries) : "-");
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
// go first, then the try of the first clear.
static std::vector<std::string> level_rows(const records &r, int d)
{
    std::vector<column> cols = level_columns(r, d);
    const std::vector<int> choices[] = {
        {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 4, 5, 6, 7}, {0, 1, 4, 5, 6, 7}, {0, 1, 4, 5, 6}};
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
