/*
 * Cuts text into lines in one forward pass, keeping blank ones.
 */
#include "text/lines.h"

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        // For "a\n" start becomes 2, the text's size, so no empty line follows the final \n.
        start = end + 1;
    }
    return lines;
}
