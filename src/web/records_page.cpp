// The records as the page's Records panel shows and carries them (web/records.js):
// the tables, the text to save a copy of, a copy to merge in, forgetting them.
// The page calls these from its own event handlers, while the game is parked
// in a wait for the browser (ASYNCIFY): each returns at once and never waits
// for the browser itself, so the parked game resumes as it was. A string
// returned stays valid until the next call of the same function.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "keep/recordstore.h"
#include "records/recordjson.h"
#include "records/records.h"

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

}  // extern "C"
