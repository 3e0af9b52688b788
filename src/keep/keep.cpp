#include "keep/keep.h"

#include <cstdio>

#include "text/quote.h"

void say_about_store(const std::string &what, const std::string &where, const std::string &rest)
{
    std::fprintf(stderr, "catchline: %s %s (%s)\n", what.c_str(), quoted_argument(where).c_str(), rest.c_str());
}
