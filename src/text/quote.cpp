#include "text/quote.h"

// How many characters of a bad argument its message quotes.
static const size_t QUOTED_CHARS = 60;

// The length of the UTF-8 sequence at text[i], or 0 when it is not a valid one
// (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
static size_t utf8_length(const std::string &text, size_t i)
{
    unsigned char c = text[i];
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > text.size())
        return 0;
    unsigned char second = text[i + 1];
    unsigned char low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
    unsigned char high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high)
        return 0;
    for (size_t k = 2; k < n; k++)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 0;
    // U+0080 to U+009F are control characters too.
    return n == 2 && c == 0xC2 && second < 0xA0 ? 0 : n;
}

// How one character of an argument shows in a message, and how many bytes of
// the argument it stands for.
static std::string shown_char(const std::string &text, size_t i, size_t &used)
{
    static const char hex[] = "0123456789abcdef";
    unsigned char c = text[i];
    used = c < 0x80 ? 1 : utf8_length(text, i);
    if (used > 1)
        return text.substr(i, used);
    used = 1;
    if (c == '\\')
        return "\\\\";
    if (c == '\n')
        return "\\n";
    if (c == '\t')
        return "\\t";
    if (c >= 0x20 && c < 0x7F)
        return std::string(1, static_cast<char>(c));
    return std::string("\\x") + hex[c >> 4] + hex[c & 15];
}

std::string quoted_argument(const std::string &text)
{
    std::string shown;
    size_t chars = 0;
    size_t i = 0;
    while (i < text.size() && chars < QUOTED_CHARS) {
        size_t used;
        shown += shown_char(text, i, used);
        i += used;
        chars++;
    }
    return "'" + shown + "'" + (i < text.size() ? "..." : "");
}
