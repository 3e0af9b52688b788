// A try's keys recorded frame by frame into runs, within the room reserved
// for it, and played back frame for frame; the helpers a try counts as
// assisted; the level picture's digest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replays/replay.h"

namespace {

// One try's input, frame by frame, and the runs and flag the recorder must make of it.
struct record_case {
    std::vector<int> frames;  // the keys held in each frame
    // Each pair is the keys held and the number of successive frames they were held.
    std::vector<std::pair<int, uint32_t>> runs;
    int assisted;
};

// Each list of frames is recorded, its runs compared, and then played back through a cursor.
TEST(Replay, FramesRecordIntoRunsAndPlayBackTheSame)
{
    const int UL = REPLAY_UP | REPLAY_LEFT;
    // A run ends whenever the keys change, even if they return later: down, down with slow, down
    // makes three runs. Unknown bits are dropped before comparing, so up with 64 and then plain up
    // join into one run of 2, and 128 alone becomes a frame without keys.
    const record_case cases[] = {
        {{}, {}, 0},
        {{0}, {{0, 1}}, 0},
        {{REPLAY_UP, REPLAY_UP, REPLAY_UP}, {{REPLAY_UP, 3}}, 0},
        {{0, UL, UL, 0, 0, REPLAY_RIGHT}, {{0, 1}, {UL, 2}, {0, 2}, {REPLAY_RIGHT, 1}}, 0},
        {{REPLAY_DOWN, REPLAY_DOWN | REPLAY_SLOW, REPLAY_DOWN}, {{REPLAY_DOWN, 1}, {REPLAY_DOWN | REPLAY_SLOW, 1}, {REPLAY_DOWN, 1}}, 1},
        {{REPLAY_FREEZE, 0, 0}, {{REPLAY_FREEZE, 1}, {0, 2}}, 1},
        // Bits the game has no key for are not kept.
        {{REPLAY_UP | 64, REPLAY_UP, 128}, {{REPLAY_UP, 2}, {0, 1}}, 0},
    };
    for (const record_case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.frames));
        replay_try t;
        // Room for 8 runs, while the longest case needs 4, so overflow plays no part here.
        reserve_try(t, 8);
        for (int keys : c.frames)
            EXPECT_EQ(record_frame(t, keys), 1);
        EXPECT_EQ(t.frames, static_cast<int64_t>(c.frames.size()));
        EXPECT_EQ(t.assisted, c.assisted);
        EXPECT_EQ(t.overflow, 0);
        // Copied into pairs, which gtest can compare and print.
        std::vector<std::pair<int, uint32_t>> runs;
        for (const key_run &k : t.runs)
            runs.push_back({k.keys, k.frames});
        EXPECT_EQ(runs, c.runs);
        replay_cursor at;
        for (int keys : c.frames)
            EXPECT_EQ(next_keys(t, at), keys & REPLAY_KEYS);
        // The end is -1 and not 0, because 0 is a real frame with no key held.
        EXPECT_EQ(next_keys(t, at), -1);
        EXPECT_EQ(next_keys(t, at), -1) << "it stays at the end";
    }
}

// When the room reserved is used up the try is marked and nothing more is
// recorded, nor allocated.
TEST(Replay, RecordingStopsAtItsReserve)
{
    replay_try t;
    t.level = 7;
    // Leftovers of an earlier try, which reserve_try has to clear away.
    t.runs.assign(50, key_run{1, 1});
    reserve_try(t, 2);
    EXPECT_EQ(t.level, 0) << "reserving clears the try";
    EXPECT_TRUE(t.runs.empty());
    // The address and capacity are kept to prove at the end that recording never reallocated.
    const key_run *room = t.runs.data();
    size_t capacity = t.runs.capacity();
    EXPECT_EQ(record_frame(t, REPLAY_UP), 1);
    EXPECT_EQ(record_frame(t, REPLAY_DOWN), 1);
    EXPECT_EQ(record_frame(t, REPLAY_DOWN), 1) << "the last run grows without room";
    // A third run would need a third place. The frame is refused before anything is counted, so
    // frames stays 3 and the slow key does not mark the try as assisted.
    EXPECT_EQ(record_frame(t, REPLAY_SLOW), 0);
    EXPECT_EQ(t.overflow, 1);
    EXPECT_EQ(record_frame(t, REPLAY_DOWN), 0) << "an overflowed try records nothing more";
    EXPECT_EQ(t.frames, 3);
    EXPECT_EQ(t.assisted, 0);
    ASSERT_EQ(t.runs.size(), 2u);
    EXPECT_EQ(t.runs[1].frames, 2u);
    EXPECT_EQ(t.runs.data(), room);
    EXPECT_EQ(t.runs.capacity(), capacity);

    replay_try longest;
    reserve_try(longest, 1);
    EXPECT_EQ(record_frame(longest, 0), 1);
    // Set by hand to one frame short of the limit, in the run and in the total alike, instead of
    // recording that many frames.
    longest.runs[0].frames = static_cast<uint32_t>(REPLAY_FRAMES_MAX - 1);
    longest.frames = REPLAY_FRAMES_MAX - 1;
    EXPECT_EQ(record_frame(longest, 0), 1);
    EXPECT_EQ(longest.overflow, 0);
    // The keys are unchanged and the last run could grow without room, so it is the frame limit
    // that refuses this one.
    EXPECT_EQ(record_frame(longest, 0), 0) << "a try longer than a file holds";
    EXPECT_EQ(longest.overflow, 1);
    EXPECT_EQ(longest.frames, REPLAY_FRAMES_MAX);
}

TEST(Replay, SlowMotionAndFrozenBallsAreAssisted)
{
    // Direction keys alone never count; one helper bit is enough, whatever is held with it.
    const std::pair<int, int> cases[] = {
        {0, 0}, {REPLAY_UP | REPLAY_DOWN | REPLAY_LEFT | REPLAY_RIGHT, 0}, {REPLAY_SLOW, 1}, {REPLAY_FREEZE, 1},
        {REPLAY_KEYS, 1}, {REPLAY_LEFT | REPLAY_FREEZE, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(assisted_keys(c.first), c.second) << c.first;
}

// FNV-1a starts from a fixed value, then for each byte does an exclusive or followed by a
// multiplication. Empty input therefore returns the starting value, the first case.
TEST(Replay, ThePicturesDigestIsFnv1a64)
{
    // The published test values of 64-bit FNV-1a.
    const std::pair<std::string, uint64_t> cases[] = {
        {"", 0xcbf29ce484222325ULL}, {"a", 0xaf63dc4c8601ec8cULL}, {"foobar", 0x85944171f73967e8ULL},
    };
    for (const auto &c : cases)
        EXPECT_EQ(picture_digest(reinterpret_cast<const unsigned char *>(c.first.data()), c.first.size()), c.second)
            << c.first;
    // A change in the last byte alone must show in the digest.
    const unsigned char a[] = {0, 1, 2}, b[] = {0, 1, 3};
    EXPECT_NE(picture_digest(a, 3), picture_digest(b, 3));
}

}  // namespace
