// The records' kept text: a version line, the store's name, then a line per
// fact in a fixed order; and its strict reader. Pure: no Allegro, no files.
#ifndef RECORDTEXT_H
#define RECORDTEXT_H

#include <string>

#include "records/records.h"

// The text that keeps r: a version line, the origin, then a line per fact, in
// a fixed order. Name r.origin first: a text without a name is refused.
std::string format_records(const records &r);

// Reads a kept text into r. Returns true; or false, r empty, with reason in
// words of its own (no part of the text repeated) and version_newer set to 1
// when the text is of a later version than this game reads.
bool parse_records(const std::string &text, records &r, std::string &reason, int &version_newer);

#endif
