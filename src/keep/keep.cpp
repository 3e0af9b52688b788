#include "keep/keep.h"

#include <sys/stat.h>

#include <cstdio>

#include "text/quote.h"

void say_about_store(const std::string &what, const std::string &where, const std::string &rest)
{
    std::fprintf(stderr, "catchline: %s %s (%s)\n", what.c_str(), quoted_argument(where).c_str(), rest.c_str());
}

bool read_copy(const std::string &path, size_t limit, std::string &text, std::string &reason)
{
    // A pipe or a folder in its place is no copy, and must not hold the game up.
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) {
        reason = "it cannot be read";
        return false;
    }
    text.assign(limit + 1, '\0');
    text.resize(std::fread(&text[0], 1, text.size(), f));
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        reason = "it cannot be read";
    return !failed;
}
