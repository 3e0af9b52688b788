/*
 * Replays wait in memory as play reports them and reach the store only when keep_replays runs. The
 * static kept is the shared state: the note functions fill it, keep_replays empties its queue, and
 * last_try_replay asks it before turning to the store. A queued replay is tied to its record by
 * name alone, so a name built from a noted time and one built from the records table must come out
 * identical.
 */
#include "keep/replaystore.h"

#include <algorithm>
#include <vector>

#include "keep/keep.h"
#include "platform/sys_store.h"
#include "replays/replayfile.h"

const char LAST_TRY_NAME[] = "last.replay";

namespace {

// A replay noted as play handed it over, written once the records keep it.
struct noted_replay {
    std::string name;
    std::string bytes;
};

struct replay_state {
    int has_last = 0;    // a try of this run has ended
    // Set with has_last 0, it asks for the stored last try to be removed; with both 0, the store's
    // copy is the last try.
    int last_dirty = 0;  // and is not written yet
    replay last;
    std::vector<noted_replay> noted;  // best times and runs, until the next keep
    int told_unwritable = 0;
};

replay_state kept;

}  // namespace

const char *replay_version()
{
    return CATCHLINE_VERSION;
}

// Two digits for a level: the names sort by level.
static std::string two(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string best_replay_name(int d, int level, const clear_time &c)
{
    // Level 7 at difficulty 1, cleared in 4200 ms with date 9, gives best-1-07-4200-9.replay.
    return "best-" + std::to_string(d) + "-" + two(level) + "-" + std::to_string(static_cast<long long>(c.ms)) + "-" +
           std::to_string(static_cast<long long>(c.date)) + ".replay";
}

std::string run_replay_name(int d, const run_time &run)
{
    return "run-" + std::to_string(d) + "-" + std::to_string(static_cast<long long>(run.ms)) + "-" +
           std::to_string(static_cast<long long>(run.hits)) + "-" + std::to_string(static_cast<long long>(run.date)) +
           ".replay";
}

void forget_last_try()
{
    kept.has_last = 0;
    kept.last = replay();
    kept.last_dirty = 1;
}

void note_try_replay(replay r, int64_t date)
{
    if (r.tries.size() != 1 || r.tries[0].overflow) {
        forget_last_try();
        return;
    }
    // Stamped before the copy and before write_replay, so both the last try and the queued bytes
    // carry it.
    r.version = replay_version();
    kept.last = r;
    kept.has_last = 1;
    kept.last_dirty = 1;
    const replay_try &t = r.tries[0];
    // An assisted clear can still be watched as the last try, but is never queued as a best time.
    if (t.end == END_CLEARED && !t.assisted)
        kept.noted.push_back({best_replay_name(r.difficulty, t.level, clear_time{t.ms, date}), write_replay(r)});
}

void note_run_replay(replay r, const run_time &run)
{
    for (const replay_try &t : r.tries)
        if (t.overflow)
            return;
    r.version = replay_version();
    kept.noted.push_back({run_replay_name(r.difficulty, run), write_replay(r)});
}

// The names of the replays of every best time and run t keeps.
static std::vector<std::string> names_kept(const records &t)
{
    std::vector<std::string> names;
    for (int d = 0; d < RECORD_DIFFICULTIES; d++) {
        for (int n = 0; n < RECORD_LEVELS; n++)
            for (const clear_time &c : t.level[d][n].best)
                names.push_back(best_replay_name(d, n + 1, c));
        for (const run_time &run : t.runs[d])
            names.push_back(run_replay_name(d, run));
    }
    return names;
}

static bool among(const std::vector<std::string> &names, const std::string &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Writes one replay; a failure is said once a run.
static void write_one(const std::string &name, const std::string &bytes)
{
    std::string reason;
    // told_unwritable is tested after the write, so later replays are still attempted and only the
    // message is held back.
    if (bytes.empty() || sys_write_replay(name, bytes, reason) == 0 || kept.told_unwritable)
        return;
    std::string where;
    sys_replay_place(name, where);
    say_about_store("cannot keep the replay in", where, reason + "; the game plays on without keeping it");
    kept.told_unwritable = 1;
}

void keep_replays(const records &before, const records &after)
{
    if (kept.last_dirty && kept.has_last)
        write_one(LAST_TRY_NAME, write_replay(kept.last));
    else if (kept.last_dirty)
        sys_remove_replay(LAST_TRY_NAME);
    // Cleared even if the write failed; last_try_replay then still answers from memory.
    kept.last_dirty = 0;
    std::vector<std::string> now = names_kept(after);
    for (const noted_replay &r : kept.noted)
        if (among(now, r.name))
            write_one(r.name, r.bytes);
    kept.noted.clear();
    for (const std::string &name : names_kept(before))
        if (!among(now, name))
            sys_remove_replay(name);
}

int read_kept_replay(const std::string &name, replay &r, std::string &why)
{
    std::string bytes;
    int found = sys_read_replay(name, bytes, REPLAY_MAX_BYTES, why);
    if (found == STORE_EMPTY || found == STORE_NONE)
        why = "no replay of it is kept";
    if (found != STORE_READ)
        return 0;
    return read_replay(bytes, replay_version(), r, why);
}

int last_try_replay(replay &r, std::string &why)
{
    if (kept.has_last) {
        r = kept.last;
        return 1;
    }
    // Forgotten but not yet removed: the store may still hold an older try, which must not pass
    // for the last one.
    if (kept.last_dirty) {
        why = "the last try has no replay";
        return 0;
    }
    return read_kept_replay(LAST_TRY_NAME, r, why);
}

int read_replay_file(const std::string &path, replay &r, std::string &why)
{
    std::string bytes;
    if (!read_copy(path, REPLAY_MAX_BYTES, bytes, why))
        return 0;
    return read_replay(bytes, replay_version(), r, why);
}
