#include "keep/recordstore.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include "keep/keep.h"
#include "keep/replaystore.h"
#include "platform/sys_store.h"
#include "records/recordtext.h"
#include "text/quote.h"

namespace {

struct record_state {
    int kept = 0;             // there is a store to write into
    int told_unwritable = 0;  // its one line about a failed write has been said
    int dirty = 0;            // a try or run came since the last write was tried
    records known;            // the store's as last read, with this game's own since
    records pending;          // this game's own since the last write, under known's origin
};

record_state rec;

}  // namespace

// A name for a new store's counts that no other store has: from the system's
// entropy and the clock, never from rand (play's random draws stay as they are).
static std::string new_origin()
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    unsigned long long bits =
        static_cast<unsigned long long>(std::chrono::system_clock::now().time_since_epoch().count());
    try {
        std::random_device entropy;
        bits ^= (static_cast<unsigned long long>(entropy()) << 32) ^ entropy();
    } catch (...) {
        // No entropy to be had: the clock alone makes the name.
    }
    // Twelve base-36 digits hold 62 of the 64 bits.
    std::string name;
    for (int i = 0; i < 12; i++, bits /= 36)
        name += digits[bits % 36];
    return name;
}

static std::string place()
{
    std::string where;
    sys_store_place(KEEP_RECORDS, where);
    return where;
}

// An empty table whose counts go under origin.
static records empty_records(const std::string &origin)
{
    records r;
    r.origin = origin;
    return r;
}

// Sets a damaged store aside and says so; 1 when it went.
static int set_damaged_aside(const std::string &why)
{
    std::string aside;
    std::string reason;
    if (sys_set_aside(KEEP_RECORDS, aside, reason) != 0) {
        say_about_store("cannot set aside the damaged records in", place(),
            why + "; " + reason + "; this run keeps its records in memory only");
        return 0;
    }
    say_about_store("the records in", place(), "damaged: " + why + "; kept aside as " + quoted_argument(aside) +
                                       ", a fresh table begins");
    return 1;
}

// Reads the store into r. Returns 1 when it may be written: it was read, was
// empty, or was damaged and is now set aside (r then fresh); 0 with the one
// line said when this run must leave it alone.
static int read_store(records &r)
{
    std::string text;
    std::string reason;
    int found = sys_read_store(KEEP_RECORDS, text, RECORDS_MAX_BYTES, reason);
    if (found == STORE_EMPTY)
        return 1;
    if (found == STORE_NONE) {
        std::fprintf(stderr, "catchline: records are not kept: %s\n", place().c_str());
        return 0;
    }
    if (found == STORE_FAILED) {
        say_about_store("cannot read the records in", place(), reason + "; this run keeps its records in memory only");
        return 0;
    }
    int newer = 0;
    records read;
    if (parse_records(text, read, reason, newer)) {
        r = read;
        return 1;
    }
    if (newer) {
        say_about_store("the records in", place(), reason + "; left as they are, this run keeps its records in memory only");
        return 0;
    }
    return set_damaged_aside(reason);
}

void start_records()
{
    rec = record_state();
    rec.known = empty_records("");
    rec.kept = read_store(rec.known);
    if (rec.known.origin.empty())
        rec.known.origin = new_origin();
    rec.pending = empty_records(rec.known.origin);
}

const records &known_records()
{
    return rec.known;
}

int records_kept()
{
    return rec.kept;
}

int64_t record_try(const try_result &t)
{
    int64_t date;
    return record_try(t, date);
}

int64_t record_try(const try_result &t, int64_t &date)
{
    date = std::time(nullptr);
    int64_t before = fold_try(rec.known, t, date);
    fold_try(rec.pending, t, date);
    // The first clear's tries count the store's, not only this game's.
    if (t.difficulty >= 0 && t.difficulty < RECORD_DIFFICULTIES && t.level >= 1 && t.level <= RECORD_LEVELS) {
        const level_record &k = rec.known.level[t.difficulty][t.level - 1];
        level_record &p = rec.pending.level[t.difficulty][t.level - 1];
        p.first_clear_date = k.first_clear_date;
        p.first_clear_tries = k.first_clear_tries;
    }
    rec.dirty = 1;
    return before;
}

int record_run(int difficulty, run_time &run)
{
    run.date = std::time(nullptr);
    fold_run(rec.pending, difficulty, run);
    rec.dirty = 1;
    return fold_run(rec.known, difficulty, run);
}

// Reads the store afresh, lets change fold into it, and writes it back, all
// while the store is held. Returns 0, or -1 with reason.
template <typename Change>
static int rewrite_store(Change change, std::string &reason)
{
    sys_hold_store(KEEP_RECORDS);
    records fresh = empty_records(rec.known.origin);
    rec.kept = read_store(fresh);
    if (!rec.kept) {
        sys_release_store(KEEP_RECORDS);
        reason = "the records are kept in memory only";
        return -1;
    }
    if (fresh.origin.empty())
        fresh.origin = rec.known.origin;
    const records before = fresh;
    change(fresh);
    int written = sys_write_store(KEEP_RECORDS, format_records(fresh), reason);
    // The replays go with the records that name them, under the same hold.
    if (written == 0)
        keep_replays(before, fresh);
    sys_release_store(KEEP_RECORDS);
    if (written != 0)
        return -1;
    rec.known = fresh;
    rec.pending = empty_records(fresh.origin);
    return 0;
}

void keep_records()
{
    if (!rec.dirty || !rec.kept)
        return;
    rec.dirty = 0;
    std::string reason;
    const records added = rec.pending;
    if (rewrite_store([&](records &fresh) { add_records(fresh, added); }, reason) == 0 || !rec.kept ||
        rec.told_unwritable)
        return;
    say_about_store("cannot keep the records in", place(), reason + "; the game plays on without keeping them");
    rec.told_unwritable = 1;
}

int import_records(const std::string &text, std::string &reason)
{
    records copy;
    int newer = 0;
    if (!parse_records(text, copy, reason, newer))
        return -1;
    if (!rec.kept) {
        reason = "the records are kept in memory only";
        return -1;
    }
    const records added = rec.pending;
    return rewrite_store([&](records &fresh) {
        merge_records(fresh, copy);
        add_records(fresh, added);
    }, reason);
}

std::string records_text()
{
    return format_records(rec.known);
}

int forget_records(std::string &reason)
{
    // A new origin: a copy made before, loaded again later, counts as another store's.
    records none = empty_records(new_origin());
    if (rec.kept && sys_write_store(KEEP_RECORDS, format_records(none), reason) != 0)
        return -1;
    if (rec.kept)
        keep_replays(rec.known, none);
    rec.known = none;
    rec.pending = empty_records(none.origin);
    rec.dirty = 0;
    return 0;
}
