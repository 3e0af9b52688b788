// Preloaded into the game by the sound test: the fields it draws, laid out in
// advance, so a catch and a cleared level come where the test expects them.
// CATCHLINE_FIELDS holds, for the first games, the results rand gives after
// each srand (a game's start), ',' between results and ';' between games;
// once a game's list is used up, and for later games, a fixed generator
// stands in for the C library's.
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::vector<int>> games;
size_t game = 0;  // the game under way, from 1; 0 before the first srand
size_t used = 0;  // results of its list handed out
unsigned long long state = 1;

// Reads CATCHLINE_FIELDS once; anything but digits, ',' and ';' ends it.
void read_fields()
{
    static bool read = false;
    if (read)
        return;
    read = true;
    const char *text = std::getenv("CATCHLINE_FIELDS");
    games.emplace_back();
    for (const char *p = text ? text : ""; *p; p++) {
        if (*p == ';') {
            games.emplace_back();
        } else if (*p >= '0' && *p <= '9') {
            char *end;
            games.back().push_back(static_cast<int>(std::strtol(p, &end, 10)));
            p = end - 1;
        } else if (*p != ',') {
            return;
        }
    }
}

}  // namespace

extern "C" void srand(unsigned) noexcept
{
    read_fields();
    game++;
    used = 0;
}

extern "C" int rand() noexcept
{
    read_fields();
    if (game >= 1 && game <= games.size() && used < games[game - 1].size())
        return games[game - 1][used++];
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state >> 33) & 0x7fffffff);
}
