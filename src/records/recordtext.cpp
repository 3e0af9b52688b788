#include "records/recordtext.h"

#include <algorithm>

#include "text/lines.h"

static const char VERSION_KEY[] = "catchline-records=";
static const char ORIGIN_KEY[] = "origin=";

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
    if (l.assisted.ms > 0)
        text += "assisted" + at + num(l.assisted.ms) + " " + num(l.assisted.date) + "\n";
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
    int64_t version;  // the text's, 1 to RECORDS_VERSION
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
    if (count_in(*l, f[3]))
        return "repeats the count of a level in one store";
    if (!room_for(in.origins, f[3]))
        return "names more than " + num(RECORDS_MAX_ORIGINS) + " stores";
    l->counts.push_back(origin_count{f[3], tries, clears});
    return "";
}

// The level of a line of a clear (fields 1 and 2) and the clear (3 and 4), or
// nullptr when one is out of range.
static level_record *clear_at(reading &in, const std::vector<std::string> &f, clear_time &c)
{
    int d, n;
    level_record *l = level_at(in, f, d, n);
    if (!l || !number_in(f[3], 1, RECORD_MS_MAX, c.ms) || !number_in(f[4], 0, RECORD_DATE_MAX, c.date))
        return nullptr;
    return l;
}

static std::string read_best(reading &in, const std::vector<std::string> &f)
{
    clear_time b;
    level_record *l = clear_at(in, f, b);
    if (!l)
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

// Shaped like read_count, but another fact: one a level, with no store and no clears to check.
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

static std::string read_assisted(reading &in, const std::vector<std::string> &f)
{
    clear_time c;
    level_record *l = clear_at(in, f, c);
    if (!l)
        return OUT_OF_RANGE;
    if (in.version < 2)
        return "is of an unknown kind";  // version 1 knew no assisted clears
    if (l->assisted.ms > 0)
        return "repeats the assisted clear of a level";
    l->assisted = c;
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
    {"first", 5, read_first}, {"run", 5, read_run}, {"assisted", 5, read_assisted},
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

// Why the first line is not a version this game reads, or "" with v set to
// it: newer is set for a later one.
static std::string version_problem(const std::string &text, int &newer, int64_t &v)
{
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    size_t key = sizeof VERSION_KEY - 1;
    if (line.size() > RECORDS_MAX_LINE || line.compare(0, key, VERSION_KEY) != 0)
        return "line 1 is not the version line";
    std::string value = line.substr(key);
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
    int64_t version = 0;
    std::string problem = version_problem(text, newer, version);
    if (!problem.empty())
        return problem;
    if (text.size() > RECORDS_MAX_BYTES)
        return "it is longer than " + num(RECORDS_MAX_BYTES) + " bytes";
    std::vector<std::string> lines = lines_of(text);
    problem = origin_problem(lines, r);
    if (!problem.empty())
        return problem;
    reading in{r, {r.origin}, {}, {}, version};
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
