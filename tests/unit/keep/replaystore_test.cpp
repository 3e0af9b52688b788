// The replays kept with the records: a clean clear that becomes a best keeps
// its replay under the best's name, and the last try its own; a best pushed
// out of the three loses its replay, another game's kept replay stays, and
// forgetting the records forgets their replays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "headless.h"
#include "keep/recordstore.h"
#include "keep/replaystore.h"
#include "records/recordtext.h"
#include "replays/replayfile.h"
#include "samples/bot.h"
#include "screens/watch.h"
#include "tempconfig.h"

namespace {

namespace fs = std::filesystem;

class ReplayStore : public testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/catchline-replays-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        xdg = std::make_unique<env_var>("XDG_DATA_HOME", (dir / "data").c_str());
        folder = dir / "data" / "catchline" / "replays";
        release_input();
        rand_from_c_library(true);
        glolevel = 1;
        start_records();
    }
    void TearDown() override
    {
        release_input();
        rand_from_c_library(false);
        glolevel = 1;
        xdg.reset();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // A clear of level 1 at EASY, played by the test bot from seed, kept.
    void clear_level_one(unsigned seed)
    {
        game g;
        start_game(g, 0, game_picture());
        seed_draws(g.stream, seed);
        bot::play_on(g, 1, 50);
        end_game(g);
        keep_records();
    }
    // The names in the replays' folder, in order.
    std::vector<std::string> kept_names() const
    {
        std::vector<std::string> names;
        if (fs::exists(folder))
            for (const auto &e : fs::directory_iterator(folder))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    const level_record &easy_one() const { return known_records().level[0][0]; }
    fs::path dir;
    fs::path folder;
    std::unique_ptr<env_var> xdg;
};

TEST_F(ReplayStore, ACleanClearThatBecomesABestKeepsItsReplay)
{
    clear_level_one(63);
    ASSERT_EQ(easy_one().best.size(), 1u);
    const std::string best = best_replay_name(0, 1, easy_one().best[0]);
    EXPECT_EQ(kept_names(), (std::vector<std::string>{best, LAST_TRY_NAME}));
    replay r;
    std::string why;
    ASSERT_TRUE(read_kept_replay(best, r, why)) << why;
    BITMAP *out = create_bitmap(640, 480);
    replay_result result;
    ASSERT_TRUE(check_replay(r, out, result, why)) << why;
    EXPECT_EQ(result.end, END_CLEARED);
    EXPECT_EQ(result.ms, easy_one().best[0].ms);
    destroy_bitmap(out);
}

// Three faster clears brought in from a copy push this game's out of the
// best: its replay goes, the last try's stays. Another game's replay, whose
// best the records name, is never touched.
TEST_F(ReplayStore, ABestPushedOutLosesItsReplayAndNoOtherGamesReplayGoes)
{
    clear_level_one(63);
    const std::string mine = best_replay_name(0, 1, easy_one().best[0]);
    // Another game kept a best of level 2 with its replay meanwhile.
    const clear_time theirs{5000, 1767225600};
    const std::string theirs_name = best_replay_name(0, 2, theirs);
    std::ofstream(folder / theirs_name, std::ios::binary) << "their replay";
    std::string reason;
    std::string copy = "catchline-records=2\norigin=webpage1\ncount 0 1 webpage1 3 3\nbest 0 1 100 1\nbest 0 1 200 2\n"
                       "best 0 1 300 3\ncount 0 2 webpage1 1 1\nbest 0 2 5000 1767225600\n";
    ASSERT_EQ(import_records(copy, reason), 0) << reason;
    EXPECT_EQ(easy_one().best.size(), 3u);
    EXPECT_EQ(kept_names(), (std::vector<std::string>{theirs_name, LAST_TRY_NAME}))
        << "mine went with its best; theirs stays";
    EXPECT_FALSE(fs::exists(folder / mine));
}

TEST_F(ReplayStore, ForgettingTheRecordsForgetsTheirReplays)
{
    clear_level_one(63);
    ASSERT_EQ(kept_names().size(), 2u);
    std::string reason;
    ASSERT_EQ(forget_records(reason), 0) << reason;
    EXPECT_EQ(kept_names(), (std::vector<std::string>{LAST_TRY_NAME})) << "the last try is no record";
}

}  // namespace
