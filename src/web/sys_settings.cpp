// The settings in a web page: one localStorage item named after the game. A
// browser that refuses localStorage (some private modes throw at its first
// touch) leaves the game without a store, and it plays on.
#include "platform/sys_settings.h"

#include <emscripten.h>

#include <vector>

// Copies the item into buf (at most size bytes with the closing zero) and
// returns its full length in bytes: -1 when there is none, -2 when the
// browser refuses the storage.
EM_JS(int, web_read_item, (char *buf, int size), {
    try {
        var text = localStorage.getItem('catchline');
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
EM_JS(int, web_write_item, (const char *text), {
    try {
        localStorage.setItem('catchline', UTF8ToString(text));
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

static const int ITEM_MISSING = -1;
static const int STORAGE_REFUSED = -2;

int sys_settings_place(std::string &where)
{
    if (!web_storage_allowed()) {
        where = "the browser refuses this page localStorage";
        return 0;
    }
    where = "the page's localStorage item catchline";
    return 1;
}

int sys_read_settings(std::string &text, size_t max_bytes, std::string &reason)
{
    std::vector<char> buf(max_bytes + 2);
    int n = web_read_item(buf.data(), static_cast<int>(buf.size()));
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

int sys_write_settings(const std::string &text, std::string &reason)
{
    if (web_write_item(text.c_str()) == 0)
        return 0;
    reason = "the browser refuses localStorage";
    return -1;
}
