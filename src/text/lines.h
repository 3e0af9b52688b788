// Plain text as the game's own files hold it, shared by the readers of the
// settings and of the records. No Allegro, no files.
#ifndef TEXT_LINES_H
#define TEXT_LINES_H

#include <string>
#include <vector>

// The text's lines without their ends (\n, or \r\n as an editor on Windows
// leaves them); a last line without an end counts.
std::vector<std::string> lines_of(const std::string &text);

#endif
