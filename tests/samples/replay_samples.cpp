// Plays a few scripted tries through the desktop build's own code (the C
// library's rand, Allegro without a system driver, a memory bitmap as the
// picture), and one the test bot plays to a clear, and writes, for each, into
// the folder given: NAME.replay, the file a player would carry; NAME.line,
// what --check-replay prints of it; NAME.ms, its game time; and NAME.bmp, the
// try's last picture (8-bit, the default palette). The other
// platforms' tests check these files and compare. Run from the repository
// root (the art is read from art/).
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/display.h"
#include "keep/replaystore.h"
#include "program/startup.h"
#include "replays/replayfile.h"
#include "screens/play.h"
#include "screens/screens.h"
#include "screens/watch.h"
#include "samples/bot.h"

namespace {

struct sample {
    const char *name;
    int difficulty;
    unsigned seed;
    std::vector<bot::held_for> script;  // then Escape, unless the try ended first; none: the bot plays
};

const sample SAMPLES[] = {
    {"easy-turns", 0, 20270104, {{{KEY_LEFT}, 60}, {{}, 30}, {{KEY_DOWN}, 90}, {{KEY_RIGHT}, 500}}},
    {"normal-slow", 1, 11, {{{}, 20}, {{KEY_S, KEY_L}, 10}, {{KEY_RIGHT}, 30}, {{KEY_UP}, 40}}},
    {"hard-frozen", 2, 1234567, {{{KEY_F, KEY_R, KEY_Z}, 60}, {{KEY_LEFT}, 40}, {{KEY_DOWN}, 900}}},
    {"easy-clear", 0, 63, {}},
};

bool write_file(const std::string &path, const std::string &bytes)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return f && std::fclose(f) == 0 && ok;
}

// Writes the sample's three files into dir; false with a line said when one fails.
bool write_sample(const sample &s, const std::string &dir)
{
    game g;
    bot::play_scripted_try(g, s.difficulty, s.seed, s.script);
    replay r;
    std::string why;
    replay_result result;
    BITMAP *out = create_bitmap(640, 480);
    bool ok = last_try_replay(r, why) && check_replay(r, out, result, why);
    std::string base = dir + "/" + s.name;
    ok = ok && write_file(base + ".replay", write_replay(r)) &&
         write_file(base + ".line", replay_result_line(r, result) + "\n") &&
         write_file(base + ".ms", std::to_string(static_cast<long long>(result.ms)) + "\n") &&
         save_bmp((base + ".bmp").c_str(), out, default_palette) == 0;
    if (!ok)
        std::fprintf(stderr, "replay_samples: %s: %s\n", s.name, why.empty() ? "cannot write it" : why.c_str());
    destroy_bitmap(out);
    end_game(g);
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: replay_samples FOLDER\n");
        return 2;
    }
    if (start_without_display() != 0) {
        std::fprintf(stderr, "replay_samples: cannot start Allegro without a system driver\n");
        return 1;
    }
    bool ok = true;
    for (const sample &s : SAMPLES)
        ok = write_sample(s, argv[1]) && ok;
    return ok ? 0 : 1;
}
