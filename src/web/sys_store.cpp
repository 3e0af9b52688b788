// The stores in a web page: a localStorage item each, named after the game
// (catchline for the settings, catchline-records for the records,
// catchline-replay-NAME for each replay, its bytes in base64), since a
// portal may serve many games from one origin. A browser that refuses
// localStorage (some private modes, a sandboxed frame, throw at its first
// touch) leaves the game without a store, and it plays on. A browser keeps
// about 5 MB of text for a page; the replays kept take a small part of it
// (docs/replays.md), and a write it refuses for room is a failure like any.
#include "platform/sys_store.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <vector>

// Copies the item into buf (at most size bytes with the closing zero) and
// returns its full length in bytes: -1 when there is none, -2 when the
// browser refuses the storage.
EM_JS(int, web_read_item, (const char *name, char *buf, int size), {
    try {
        var text = localStorage.getItem(UTF8ToString(name));
        if (text === null)
            return -1;
        stringToUTF8(text, buf, size);
        return lengthBytesUTF8(text);
    } catch (e) {
        return -2;
    }
});

// Stores text as the item, whole (localStorage sets an item at once); 0, or -1
// when the browser refuses.
EM_JS(int, web_write_item, (const char *name, const char *text), {
    try {
        localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 0;
    } catch (e) {
        return -1;
    }
});

// 1 when the page may use localStorage: touching it throws where the browser refuses.
EM_JS(int, web_storage_allowed, (), {
    try {
        return localStorage ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// Moves the item to the first free name of stem, stem-1, stem-2...: a free one,
// so an older item set aside is never taken over. Returns the name's length
// copied into buf, or -1 when the browser refuses.
EM_JS(int, web_set_aside, (const char *name, const char *stem, char *buf, int size), {
    try {
        var from = UTF8ToString(name);
        var base = UTF8ToString(stem);
        var to = base;
        for (var n = 1; localStorage.getItem(to) !== null; n++)
            to = base + '-' + n;
        localStorage.setItem(to, localStorage.getItem(from) || '');
        localStorage.removeItem(from);
        stringToUTF8(to, buf, size);
        return lengthBytesUTF8(to);
    } catch (e) {
        return -1;
    }
});

// Copies at most size bytes of the replay item's bytes (base64 there) into
// buf and returns how many it holds in all: -1 when there is none, -2 when
// the browser refuses the storage, -3 when the item is not base64.
EM_JS(int, web_read_bytes_item, (const char *name, unsigned char *buf, int size), {
    var text;
    try {
        text = localStorage.getItem(UTF8ToString(name));
    } catch (e) {
        return -2;
    }
    if (text === null)
        return -1;
    var bytes;
    try {
        // Only as much is decoded as fits: a long item costs no more.
        var chars = Math.min(text.length, 4 * Math.ceil(size / 3));
        bytes = atob(text.slice(0, chars));
    } catch (e) {
        return -3;
    }
    for (var i = 0; i < bytes.length && i < size; i++)
        HEAPU8[buf + i] = bytes.charCodeAt(i);
    var pad = text.endsWith("==") ? 2 : text.endsWith("=") ? 1 : 0;
    return Math.floor(text.length / 4) * 3 - pad;
});

// Stores n bytes as the replay item, in base64, whole: 0; -1 when the browser
// refuses the storage, -2 when it has no room left for the page.
EM_JS(int, web_write_bytes_item, (const char *name, const unsigned char *bytes, int n), {
    var chunks = [];
    for (var i = 0; i < n; i += 0x8000)
        chunks.push(String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(n, i + 0x8000))));
    try {
        localStorage.setItem(UTF8ToString(name), btoa(chunks.join("")));
        return 0;
    } catch (e) {
        return e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED") ? -2 : -1;
    }
});

EM_JS(void, web_remove_item, (const char *name), {
    try {
        localStorage.removeItem(UTF8ToString(name));
    } catch (e) {
        // Nothing is kept where the storage is refused.
    }
});

static const char *const ITEM_NAMES[] = {"catchline", "catchline-records"};
static const char REPLAY_ITEM[] = "catchline-replay-";
static const int ITEM_MISSING = -1;
static const int STORAGE_REFUSED = -2;
static const int ITEM_NOT_BASE64 = -3;
static const int STORAGE_FULL = -2;

int sys_store_place(int kind, std::string &where)
{
    if (!web_storage_allowed()) {
        where = "the browser refuses this page localStorage";
        return 0;
    }
    where = std::string("the page's localStorage item ") + ITEM_NAMES[kind];
    return 1;
}

int sys_read_store(int kind, std::string &text, size_t max_bytes, std::string &reason)
{
    std::vector<char> buf(max_bytes + 2);
    int n = web_read_item(ITEM_NAMES[kind], buf.data(), static_cast<int>(buf.size()));
    if (n == ITEM_MISSING)
        return STORE_EMPTY;
    if (n == STORAGE_REFUSED) {
        reason = "the browser refuses localStorage";
        return STORE_FAILED;
    }
    // A longer item is cut here, and its length past max_bytes shows it.
    text.assign(buf.data(), static_cast<size_t>(n) > max_bytes ? max_bytes + 1 : n);
    return STORE_READ;
}

int sys_write_store(int kind, const std::string &text, std::string &reason)
{
    if (web_write_item(ITEM_NAMES[kind], text.c_str()) == 0)
        return 0;
    reason = "the browser refuses localStorage";
    return -1;
}

int sys_set_aside(int kind, std::string &aside, std::string &reason)
{
    long long seconds = static_cast<long long>(emscripten_date_now() / 1000);
    std::string stem = std::string(ITEM_NAMES[kind]) + "-damaged-" + std::to_string(seconds);
    std::vector<char> buf(stem.size() + 16);
    int n = web_set_aside(ITEM_NAMES[kind], stem.c_str(), buf.data(), static_cast<int>(buf.size()));
    if (n < 0) {
        reason = "the browser refuses localStorage";
        return -1;
    }
    aside = std::string("the page's localStorage item ") + std::string(buf.data(), n);
    return 0;
}

// The page runs the game on one thread, and a read followed by a write runs
// without yielding to the browser in between, so no other tab's write comes
// between them.
void sys_hold_store(int)
{
}

void sys_release_store(int)
{
}

int sys_replay_place(const std::string &name, std::string &where)
{
    if (!web_storage_allowed()) {
        where = "the browser refuses this page localStorage";
        return 0;
    }
    where = std::string("the page's localStorage item ") + REPLAY_ITEM + name;
    return 1;
}

int sys_read_replay(const std::string &name, std::string &bytes, size_t max_bytes, std::string &reason)
{
    if (!web_storage_allowed())
        return STORE_NONE;
    std::vector<unsigned char> buf(max_bytes + 1);
    int n = web_read_bytes_item((REPLAY_ITEM + name).c_str(), buf.data(), static_cast<int>(buf.size()));
    if (n == ITEM_MISSING)
        return STORE_EMPTY;
    if (n == STORAGE_REFUSED || n == ITEM_NOT_BASE64) {
        reason = n == ITEM_NOT_BASE64 ? "the item is not base64" : "the browser refuses localStorage";
        return STORE_FAILED;
    }
    // A longer item shows by its length past max_bytes.
    bytes.assign(buf.begin(), buf.begin() + std::min<size_t>(static_cast<size_t>(n), buf.size()));
    return STORE_READ;
}

int sys_write_replay(const std::string &name, const std::string &bytes, std::string &reason)
{
    int done = web_write_bytes_item((REPLAY_ITEM + name).c_str(), reinterpret_cast<const unsigned char *>(bytes.data()),
                                    static_cast<int>(bytes.size()));
    if (done == 0)
        return 0;
    reason = done == STORAGE_FULL ? "the browser has no room left for this page" : "the browser refuses localStorage";
    return -1;
}

void sys_remove_replay(const std::string &name)
{
    web_remove_item((REPLAY_ITEM + name).c_str());
}
