// Replays of tries played here: recorded as they are played and played back
// to the same frames, the same end, the same balls and the same picture, with
// no draw from the C library and no wait; and a replay whose keys or level
// were changed is told apart.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "headless.h"
#include "keep/replaystore.h"
#include "program/quit.h"
#include "replays/replayfile.h"
#include "screens/play.h"
#include "screens/screens.h"
#include "screens/watch.h"
#include "samples/bot.h"

namespace {

struct try_case {
    const char *what;
    int difficulty;
    unsigned seed;
    std::vector<bot::held_for> script;  // after it, Escape, unless the try ended first
    int end;                       // END_HIT or END_LEFT
    int assisted;
};

class Watch : public testing::Test {
protected:
    void SetUp() override
    {
        release_input();
        rand_from_c_library(true);
        glolevel = 1;
    }
    void TearDown() override
    {
        release_input();
        rand_from_c_library(false);
        glolevel = 1;
    }
};

bool same_picture(BITMAP *a, BITMAP *b)
{
    for (int y = 0; y < 480; y++)
        if (std::memcmp(a->line[y], b->line[y], 640) != 0)
            return false;
    return true;
}

// Plays the case's script as a try of level 1 and ends it; returns the frame's last outcome.
int play_script(game &g, const try_case &c)
{
    return bot::play_scripted_try(g, c.difficulty, c.seed, c.script);
}

const try_case CASES[] = {
    {"straight up into the edge", 0, 7, {{{}, 400}}, END_HIT, 0},
    {"turns, then left with Escape", 0, 11, {{{KEY_LEFT}, 30}, {{}, 12}, {{KEY_DOWN}, 40}, {{KEY_RIGHT}, 9}}, END_LEFT, 0},
    {"at HARD into the edge", 2, 99, {{{KEY_RIGHT}, 15}, {{KEY_UP}, 5}, {{}, 400}}, END_HIT, 0},
    {"slow motion on and off", 1, 5, {{{}, 10}, {{KEY_S, KEY_L}, 8}, {{KEY_LEFT}, 20}}, END_LEFT, 1},
    {"the balls frozen a while", 0, 3, {{{KEY_F, KEY_R, KEY_Z}, 25}, {{KEY_RIGHT}, 30}}, END_LEFT, 1},
    {"frozen while turning", 2, 42, {{{KEY_LEFT, KEY_F, KEY_R, KEY_Z}, 20}, {{KEY_DOWN}, 400}}, END_HIT, 1},
};

TEST_F(Watch, ATryPlaysBackToTheSameFramesEndBallsAndPicture)
{
    BITMAP *out = create_bitmap(640, 480);
    for (const try_case &c : CASES) {
        SCOPED_TRACE(c.what);
        game g;
        int outcome = play_script(g, c);
        ASSERT_EQ(outcome == FRAME_HIT ? END_HIT : END_LEFT, c.end);
        int64_t frames = g.try_frames;
        int balls = balls_collected(g);
        replay r;
        std::string why;
        ASSERT_TRUE(last_try_replay(r, why)) << why;
        ASSERT_EQ(r.tries.size(), 1u);
        EXPECT_EQ(r.tries[0].frames, frames);
        EXPECT_EQ(r.tries[0].assisted, c.assisted);
        // From its file, as a player would carry it.
        replay read;
        ASSERT_TRUE(read_replay(write_replay(r), replay_version(), read, why)) << why;
        reset_rand_calls();
        reset_rests();
        clear_to_color(out, 77);
        replay_result result;
        ASSERT_TRUE(check_replay(read, out, result, why)) << why;
        EXPECT_EQ(rand_calls(), 0) << "a replay draws from its own copy of the stream";
        EXPECT_TRUE(rests().empty()) << "a check waits for nothing";
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(result.ms, frames * g.delay);
        EXPECT_EQ(result.balls, balls);
        EXPECT_EQ(result.assisted, c.assisted);
        EXPECT_TRUE(same_picture(out, game_picture())) << "the last frame is the same picture";
        end_game(g);
    }
    destroy_bitmap(out);
}

// A key changed, a try cut short, or a level picture of another game: the
// replay no longer plays to what it states, and says so.
TEST_F(Watch, AChangedReplayIsToldApart)
{
    game g;
    play_script(g, CASES[1]);
    end_game(g);
    replay r;
    std::string why;
    ASSERT_TRUE(last_try_replay(r, why)) << why;
    BITMAP *out = create_bitmap(640, 480);
    replay_result result;
    ASSERT_TRUE(check_replay(r, out, result, why)) << why;

    replay turned = r;
    turned.tries[0].runs[1].keys = REPLAY_RIGHT;  // the first turn the other way
    EXPECT_FALSE(check_replay(turned, out, result, why));
    EXPECT_NE(why.find("try 1 plays to"), std::string::npos) << why;

    replay other_level = r;
    other_level.tries[0].level_digest ^= 1;
    EXPECT_FALSE(check_replay(other_level, out, result, why));
    EXPECT_EQ(why, "it was played on another picture of level 1 than this game has");

    replay unknown = r;
    unknown.generator_kind = 9;
    EXPECT_FALSE(check_replay(unknown, out, result, why));
    EXPECT_NE(why.find("random numbers"), std::string::npos) << why;
    destroy_bitmap(out);
}

// A try that clears, and a whole run from level 1 through level 15 with its
// hits, play back from their files to the same end, the same time and hits,
// and the same last picture.
TEST_F(Watch, ACleanClearAndAWholeRunPlayBack)
{
    BITMAP *out = create_bitmap(640, 480);
    const struct {
        const char *what;
        unsigned seed;
        int last_level;
    } cases[] = {{"a clear of level 1", 63, 1}, {"a whole run", 4, 15}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        glolevel = 1;
        game g;
        start_game(g, 0, game_picture());
        seed_draws(g.stream, c.seed);
        int tries = bot::play_on(g, c.last_level, 400);
        ASSERT_EQ(glolevel, c.last_level) << "the test bot got that far";
        replay r;
        std::string why;
        if (c.last_level == 1) {
            ASSERT_TRUE(last_try_replay(r, why)) << why;
        } else {
            std::vector<std::string> lines = winner_lines(g);
            r = g.run_tape;
            r.version = replay_version();
            EXPECT_EQ(r.kind, REPLAY_RUN);
            EXPECT_EQ(r.tries.size(), static_cast<size_t>(tries));
        }
        replay read;
        ASSERT_TRUE(read_replay(write_replay(r), replay_version(), read, why)) << why;
        replay_result result;
        ASSERT_TRUE(check_replay(read, out, result, why)) << why;
        EXPECT_EQ(result.end, END_CLEARED);
        EXPECT_EQ(result.level, c.last_level);
        EXPECT_EQ(result.hits, tries - c.last_level);
        EXPECT_EQ(result.ms, c.last_level == 1 ? g.clear_ms : g.run_ms);
        EXPECT_EQ(result.assisted, 0);
        EXPECT_TRUE(same_picture(out, game_picture()));
        end_game(g);
    }
    destroy_bitmap(out);
}

// A try whose draws did not come from the stream the game keeps (here a
// scripted rand) would play another game back: it leaves no replay, and no
// older try stands in for it as the last one.
TEST_F(Watch, ATryWhoseStreamWentAstrayLeavesNoReplay)
{
    game g;
    play_script(g, CASES[0]);
    end_game(g);
    replay r;
    std::string why;
    ASSERT_TRUE(last_try_replay(r, why)) << why;
    rand_from_c_library(false);
    script_rand({1, 2, 3});
    play_script(g, CASES[1]);
    end_game(g);
    EXPECT_FALSE(last_try_replay(r, why));
    EXPECT_EQ(why, "the last try has no replay");
}

// The line --check-replay prints says what the replay came to.
TEST_F(Watch, TheCheckSaysLevelDifficultyEndTimeBallsAndHelpers)
{
    replay r;
    r.kind = REPLAY_TRY;
    r.difficulty = 1;
    replay_result res;
    res.end = END_CLEARED;
    res.level = 4;
    res.ms = 12340;
    res.balls = 14;
    EXPECT_EQ(replay_result_line(r, res), "catchline: replay of level 4 at NORMAL: cleared, time 12.34, 14 balls, no helper");
    res.end = END_HIT;
    res.assisted = 1;
    EXPECT_EQ(replay_result_line(r, res),
              "catchline: replay of level 4 at NORMAL: hit, time 12.34, 14 balls, assisted (slow motion or frozen balls)");
    r.kind = REPLAY_RUN;
    r.difficulty = 2;
    res.end = END_CLEARED;
    res.level = 15;
    res.hits = 3;
    res.assisted = 0;
    EXPECT_EQ(replay_result_line(r, res),
              "catchline: replay of a whole run at HARD: cleared level 15, time 12.34, 14 balls, 3 hits, no helper");
}

}  // namespace
