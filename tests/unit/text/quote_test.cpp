#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/quote.h"

// A bad argument is quoted so that the message stays one short line whatever
// the argument holds: cut to 60 characters, control characters and bytes that
// are not UTF-8 escaped, valid UTF-8 kept.
TEST(Quote, ABadArgumentIsQuotedShortAndPrintable)
{
    const struct {
        std::string arg, quoted;
    } cases[] = {
        {"--full", "'--full'"},
        {"", "''"},
        {"a\nb\tc\rd", "'a\\nb\\tc\\x0dd'"},
        {"\x1b[31mred", "'\\x1b[31mred'"},
        {"back\\slash", "'back\\\\slash'"},
        {"del\x7f", "'del\\x7f'"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2", "'caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2'"},
        {"bad\xff\xfe", "'bad\\xff\\xfe'"},
        {"cut\xc3", "'cut\\xc3'"},
        {"stray\x80", "'stray\\x80'"},
        {"overlong\xc0\xaf", "'overlong\\xc0\\xaf'"},
        {"surrogate\xed\xa0\x80", "'surrogate\\xed\\xa0\\x80'"},
        {"beyond\xf4\x90\x80\x80", "'beyond\\xf4\\x90\\x80\\x80'"},
        {"c1\xc2\x9b", "'c1\\xc2\\x9b'"},
        {std::string(60, 'x'), "'" + std::string(60, 'x') + "'"},
        {std::string(61, 'x'), "'" + std::string(60, 'x') + "'..."},
        {std::string(100000, 'x'), "'" + std::string(60, 'x') + "'..."},
        {std::string(100, '\n'), "'" + [] {
             std::string s;
             for (int i = 0; i < 60; i++)
                 s += "\\n";
             return s;
         }() + "'..."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quoted);
        EXPECT_EQ(quoted_argument(c.arg), c.quoted);
    }
}
