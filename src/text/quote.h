// Something from outside the game (an argument, a path from the environment)
// as a message quotes it. No Allegro, no files.
#ifndef TEXT_QUOTE_H
#define TEXT_QUOTE_H

#include <string>

// An argument as a message quotes it: in single quotes, cut to about 60
// characters (with ... after the quote when cut), control characters and bytes
// that are not valid UTF-8 escaped (\n, \t, \xNN; a backslash doubled).
std::string quoted_argument(const std::string &text);

#endif
