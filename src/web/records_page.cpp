// The records as the page's Records panel shows and carries them (web/records.js):
// the tables, the text to save a copy of, a copy to merge in, forgetting them;
// and their replays: the one the panel has chosen (the last try, a best time's
// or run's, or a file loaded), checked, saved as a file and asked to be
// watched: the game takes that ask at its next wait (platform/sys_request.h).
// The page calls these from its own event handlers, while the game is parked
// in a wait for the browser (ASYNCIFY): each returns at once and never waits
// for the browser itself, so the parked game resumes as it was. A string
// returned stays valid until the next call of the same function.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "keep/recordstore.h"
#include "keep/replaystore.h"
#include "platform/sys_request.h"
#include "platform/sys_store.h"
#include "platform/sys_wait.h"
#include "records/recordjson.h"
#include "records/records.h"
#include "replays/replayfile.h"
#include "screens/watch.h"

// The length in bytes of the copy the page offers, and the copy itself into
// buf: at most size bytes with a closing zero (cut before a code point that
// does not fit), its length without the zero returned.
EM_JS(int, web_copy_length, (), {
    var text = Module['recordsCopy'];
    return typeof text === 'string' ? lengthBytesUTF8(text) : 0;
});

EM_JS(int, web_copy_into, (char *buf, int size), {
    var text = Module['recordsCopy'];
    return stringToUTF8(typeof text === 'string' ? text : "", buf, size);
});

// The replay file the page offers (a Uint8Array in Module.replayCopy): its
// length, and at most size of its bytes copied into buf.
EM_JS(int, web_replay_copy_length, (), {
    var bytes = Module['replayCopy'];
    return bytes instanceof Uint8Array ? bytes.length : 0;
});

EM_JS(void, web_replay_copy_into, (unsigned char *buf, int size), {
    var bytes = Module['replayCopy'];
    if (bytes instanceof Uint8Array)
        HEAPU8.set(bytes.subarray(0, size), buf);
});

// Hands n bytes to the page as a Uint8Array of its own, in Module.replayBytes.
EM_JS(void, web_hand_replay, (const unsigned char *bytes, int n), {
    Module['replayBytes'] = HEAPU8.slice(bytes, bytes + n);
});

namespace {

// The replay the panel has chosen, as a file's bytes, and the words about it:
// why it could not be chosen, or what a check of it found.
struct chosen_replay {
    std::string bytes;
    std::string words;
    std::string asked;  // bytes asked to be watched, until the game takes them
    int has_ask = 0;
};

chosen_replay chosen;

}  // namespace

// Chooses the kept replay of name: 1, or 0 with why in chosen.words.
static int choose_kept(const std::string &name)
{
    replay r;
    chosen.words.clear();
    if (!read_kept_replay(name, r, chosen.words))
        return 0;
    chosen.bytes = write_replay(r);
    return 1;
}

int sys_take_replay_request(std::string &bytes)
{
    if (!chosen.has_ask)
        return 0;
    bytes.swap(chosen.asked);
    chosen.asked.clear();
    chosen.has_ask = 0;
    return 1;
}

extern "C" {

// The table of difficulty 0 (EASY) to 2 (HARD) as JSON (records_json); ""
// for another difficulty.
EMSCRIPTEN_KEEPALIVE const char *catchline_records_json(int difficulty)
{
    static std::string json;
    json = records_json(known_records(), difficulty);
    return json.c_str();
}

// The records' text as kept, for a copy to carry to another machine or page.
EMSCRIPTEN_KEEPALIVE const char *catchline_records_text()
{
    static std::string text;
    text = records_text();
    return text.c_str();
}

// Merges the copy the page offers (its text in Module.recordsCopy) into the
// kept records: "" once merged and written, or the reason it was not. The
// text comes over on the heap, never the stack, whatever its size; past
// RECORDS_MAX_BYTES it is cut, and the reader refuses it for its length.
EMSCRIPTEN_KEEPALIVE const char *catchline_import_records()
{
    static std::string reason;
    reason.clear();
    int length = web_copy_length();
    std::vector<char> buf(std::min<size_t>(static_cast<size_t>(length), RECORDS_MAX_BYTES + 1) + 1);
    std::string copy(buf.data(), web_copy_into(buf.data(), static_cast<int>(buf.size())));
    // A code point cut at the end may leave it a few bytes short: it stays
    // longer than the limit, as the text is.
    if (static_cast<size_t>(length) > RECORDS_MAX_BYTES && copy.size() <= RECORDS_MAX_BYTES)
        copy.resize(RECORDS_MAX_BYTES + 1, '\n');
    if (import_records(copy, reason) == 0)
        reason.clear();
    else if (reason.empty())
        reason = "the records could not be merged";
    return reason.c_str();
}

// Empties the records: "" once done, or the reason they were not.
EMSCRIPTEN_KEEPALIVE const char *catchline_forget_records()
{
    static std::string reason;
    reason.clear();
    if (forget_records(reason) == 0)
        reason.clear();
    else if (reason.empty())
        reason = "the records could not be forgotten";
    return reason.c_str();
}

// 1 when the records are kept in the page's storage, 0 when this run keeps
// them in memory only (the browser refuses the page storage).
EMSCRIPTEN_KEEPALIVE int catchline_records_kept()
{
    return records_kept();
}

// The replays of a best time and of a whole run, named as the records keep
// them (keep/replaystore.h) by the numbers of the tables' JSON: 1 when the
// page's storage holds one, 0 when it does not.
EMSCRIPTEN_KEEPALIVE int catchline_best_replay_kept(int d, int level, double ms, double seconds)
{
    std::string bytes, reason;
    clear_time c = {static_cast<int64_t>(ms), static_cast<int64_t>(seconds)};
    return sys_read_replay(best_replay_name(d, level, c), bytes, 0, reason) == STORE_READ;
}

EMSCRIPTEN_KEEPALIVE int catchline_run_replay_kept(int d, double ms, double hits, double seconds)
{
    std::string bytes, reason;
    run_time run = {static_cast<int64_t>(ms), static_cast<int64_t>(hits), static_cast<int64_t>(seconds)};
    return sys_read_replay(run_replay_name(d, run), bytes, 0, reason) == STORE_READ;
}

// Chooses a replay for the panel: the last try's, a best time's, a whole
// run's (as the JSON numbers them), or the file the page offers in
// Module.replayCopy (its bytes come over on the heap, at most one past the
// reader's limit, so a longer one is refused for its length). 1 once chosen;
// 0, the choice as it was, with why in catchline_replay_words.
EMSCRIPTEN_KEEPALIVE int catchline_choose_last_try()
{
    replay r;
    chosen.words.clear();
    if (!last_try_replay(r, chosen.words))
        return 0;
    chosen.bytes = write_replay(r);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int catchline_choose_best(int d, int level, double ms, double seconds)
{
    return choose_kept(best_replay_name(d, level, clear_time{static_cast<int64_t>(ms), static_cast<int64_t>(seconds)}));
}

EMSCRIPTEN_KEEPALIVE int catchline_choose_run(int d, double ms, double hits, double seconds)
{
    run_time run = {static_cast<int64_t>(ms), static_cast<int64_t>(hits), static_cast<int64_t>(seconds)};
    return choose_kept(run_replay_name(d, run));
}

EMSCRIPTEN_KEEPALIVE int catchline_choose_file()
{
    size_t length = static_cast<size_t>(web_replay_copy_length());
    std::string bytes(std::min(length, REPLAY_MAX_BYTES + 1), '\0');
    web_replay_copy_into(reinterpret_cast<unsigned char *>(&bytes[0]), static_cast<int>(bytes.size()));
    replay r;
    chosen.words.clear();
    if (!read_replay(bytes, replay_version(), r, chosen.words))
        return 0;
    chosen.bytes = bytes;
    return 1;
}

// Plays the chosen replay through without showing it, at once, into a
// picture of its own (screens/watch.h): 1 when it plays to the end it states,
// with what --check-replay prints in catchline_replay_words; 0 with why there.
EMSCRIPTEN_KEEPALIVE int catchline_check_chosen()
{
    replay r;
    replay_result result;
    chosen.words.clear();
    if (!read_replay(chosen.bytes, replay_version(), r, chosen.words))
        return 0;
    BITMAP *out = create_bitmap_ex(8, 640, 480);
    int played = check_replay(r, out, result, chosen.words);
    destroy_bitmap(out);
    if (played)
        chosen.words = replay_result_line(r, result);
    return played;
}

// The words of the last choice or check.
EMSCRIPTEN_KEEPALIVE const char *catchline_replay_words()
{
    return chosen.words.c_str();
}

// The chosen replay's file, handed to the page in Module.replayBytes: 1, or 0
// when none is chosen.
EMSCRIPTEN_KEEPALIVE int catchline_hand_chosen()
{
    if (chosen.bytes.empty())
        return 0;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(chosen.bytes.data());
    web_hand_replay(bytes, static_cast<int>(chosen.bytes.size()));
    return 1;
}

// Asks the game to watch the chosen replay at its next wait, and ends that
// wait now: 1, or 0 when none is chosen.
EMSCRIPTEN_KEEPALIVE int catchline_watch_chosen()
{
    if (chosen.bytes.empty())
        return 0;
    chosen.asked = chosen.bytes;
    chosen.has_ask = 1;
    sys_wake();
    return 1;
}

}  // extern "C"
