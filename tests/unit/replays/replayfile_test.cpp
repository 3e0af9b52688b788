// A replay's file: its bytes laid out as docs/replays.md says, written and
// read back to the same data and the same bytes, damaged, truncated and newer
// files refused each with its reason, and a minute of HARD within 16 kB.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "replays/replayfile.h"

namespace {

// The version written into the replays made here and also the one passed as the reading game's, so
// that by default a replay is not newer than its reader.
const char OURS[] = "1.0.0";

// The keys held in frame f of a try that changes them every `every` frames,
// helpers now and then when assisted.
int keys_at(int64_t f, int every, bool assisted)
{
    // Neighbours in this list differ, also from the last back to the first, so each change really
    // starts a new run.
    static const int moves[] = {REPLAY_UP, REPLAY_UP | REPLAY_LEFT, REPLAY_LEFT, 0, REPLAY_DOWN | REPLAY_RIGHT};
    int64_t change = f / every;
    int keys = moves[change % 5];
    // The first helper comes in the fourth stretch, change 3, which is odd and gives slow motion;
    // the next is change 10, which gives frozen balls. In a try of 12 frames changing every 3,
    // slow motion is held in frames 9 to 11.
    if (assisted && change % 7 == 3)
        keys |= change % 2 ? REPLAY_SLOW : REPLAY_FREEZE;
    return keys;
}

// Makes a consistent try by feeding keys_at to the real recorder, which works out the runs, the
// frame total and the assisted flag. The remaining fields are filled in by hand.
replay_try played(int difficulty, int level, int end, int balls, int64_t frames, int every, bool assisted)
{
    replay_try t;
    // One place for each full stretch and one for a last partial one: 401 frames changing every 25
    // make 17 runs, and 401 / 25 + 1 is 17. With less room the try would overflow and could not be
    // written.
    reserve_try(t, static_cast<size_t>(frames / every + 1));
    for (int64_t f = 0; f < frames; f++)
        record_frame(t, keys_at(f, every, assisted));
    // These come after reserve_try, which clears the try and would wipe them.
    t.level = level;
    // Its eight bytes all differ, so a swapped byte order would show in the file.
    t.level_digest = 0x0123456789abcdefULL + static_cast<uint64_t>(level);
    t.end = end;
    t.balls = balls;
    // The reader demands exactly this product, so a test that alters the frames must alter the
    // time too.
    t.ms = frames * FRAME_WAIT_MS[difficulty];
    return t;
}

// Everything of a replay but its tries, which the caller adds.
replay head(int kind, int difficulty, int generator)
{
    replay r;
    r.version = OURS;
    r.kind = kind;
    r.difficulty = difficulty;
    r.generator_kind = generator;
    // The number of state words is fixed by the generator: 31 for glibc, 1 for msvcrt and 2 for
    // musl. The reader refuses any other pairing.
    r.generator_count = generator == GEN_GLIBC ? 31 : generator == GEN_MSVCRT ? 1 : 2;
    // Unsigned multiplication wraps at 32 bits, and the factor is odd, so the words all differ and
    // a lost or swapped one is noticed.
    for (int i = 0; i < r.generator_count; i++)
        r.generator_words[i] = 0x9e3779b9u * static_cast<uint32_t>(i + 1);
    return r;
}

// A hit at HARD on level 3, with the musl generator: a short head.
replay one_try(int end = END_HIT, int difficulty = 2, bool assisted = false)
{
    replay r = head(REPLAY_TRY, difficulty, GEN_MUSL);
    // A clear has to count every ball, which is one less than FIELD_BALLS: 14 at NORMAL, where 15
    // is refused. Any other end may have fewer, here 4.
    int balls = end == END_CLEARED ? FIELD_BALLS[difficulty] - 1 : 4;
    // 150 frames changing every 50 give three runs of 50: up, up with left, left. The offsets and
    // hand-made numbers in the tests below rely on this shape.
    r.tries.push_back(played(difficulty, 3, end, balls, 150, 50, assisted));
    return r;
}

// A whole run at NORMAL: level 1 hit twice, then every level cleared.
replay whole_run(int generator = GEN_MUSL)
{
    // Holds 17 tries: the two hits at index 0 and 1, then level L at index L + 1. Reasons count
    // tries from 1, so a fault put in tries[6], level 5, is reported as try 7.
    replay r = head(REPLAY_RUN, 1, generator);
    r.tries.push_back(played(1, 1, END_HIT, 2, 90, 30, false));
    // The 12 frames are just enough for keys_at to reach its first helper, so this try is
    // assisted.
    r.tries.push_back(played(1, 1, END_HIT, 0, 12, 3, true));
    for (int level = 1; level <= LAST_LEVEL; level++)
        r.tries.push_back(played(1, level, END_CLEARED, 14, 400 + level, 25, level == 9));
    return r;
}

// ---- The file as docs/replays.md lays it out, field by field ----

std::string le(uint64_t v, int bytes)
{
    std::string s;
    // Lowest byte first, each cast keeping only 8 bits: le(1, 2) gives 01 00. A value too large
    // for its field silently loses its upper bytes.
    for (int i = 0; i < bytes; i++)
        s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

// Writes a number in its shortest LEB128 form, seven bits a byte with the lowest first.
std::string leb(uint64_t v)
{
    std::string s;
    // The test is at the end so that 0 still gives one byte. 100000 becomes A0 8D 06: the top bit
    // is set on every byte but the last.
    do {
        unsigned char b = v & 0x7F;
        v >>= 7;
        s.push_back(static_cast<char>(v ? b | 0x80 : b));
    } while (v);
    return s;
}

// CRC-32 (IEEE), bit by bit, as it is defined.
uint32_t crc32(const std::string &s)
{
    uint32_t c = 0xFFFFFFFFu;
    // Taken as unsigned char, since a negative char would spread its sign over the upper bits of
    // c.
    for (unsigned char b : s) {
        c ^= b;
        // 0u - (c & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // mixed in only for a set bit.
        for (int k = 0; k < 8; k++)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// One run as it will stand in the file. The length is kept as ready bytes so that a test can give
// it an overlong or oversized encoding, which leb would not produce.
struct raw_run {
    unsigned keys;
    std::string frames;  // LEB128
};

// One try with its fields free to contradict each other, unlike a replay_try built by the
// recorder.
struct raw_try {
    unsigned level, end, balls, assisted;
    uint64_t digest;
    uint32_t frames, ms;
    // Separate from the size of runs, so a test that adds or removes runs must update it as well
    // unless the mismatch is the point.
    std::string run_count;  // LEB128
    std::vector<raw_run> runs;
};

// A whole file in loose parts. Counts are stored apart from the lists they count, so each can be
// damaged alone; bytes_of joins the parts without judging them.
struct raw_file {
    std::string magic = "CLREPLAY";
    unsigned format = 1;
    std::string version;
    // These have no starting value; raw_of has to set them before bytes_of is called.
    unsigned kind, difficulty, generator, count;
    std::vector<uint32_t> words;
    unsigned try_count;
    std::vector<raw_try> tries;
    int check = 1;  // 1: the right check; 0: none; -1: a wrong one
    // Bytes put after the check and not covered by it.
    std::string tail;
};

// Turns a good replay into the loose form that the damages work on.
raw_file raw_of(const replay &r)
{
    raw_file f;
    f.version = r.version;
    f.kind = r.kind;
    f.difficulty = r.difficulty;
    f.generator = r.generator_kind;
    f.count = r.generator_count;
    f.words.assign(r.generator_words, r.generator_words + r.generator_count);
    f.try_count = static_cast<unsigned>(r.tries.size());
    for (const replay_try &t : r.tries) {
        // The values follow the order in which raw_try declares its members; reordering the struct
        // would shift them. The runs start empty and are filled below.
        raw_try rt{static_cast<unsigned>(t.level), static_cast<unsigned>(t.end), static_cast<unsigned>(t.balls),
                   static_cast<unsigned>(t.assisted), t.level_digest, static_cast<uint32_t>(t.frames),
                   static_cast<uint32_t>(t.ms), leb(t.runs.size()), {}};
        for (const key_run &k : t.runs)
            rt.runs.push_back(raw_run{k.keys, leb(k.frames)});
        f.tries.push_back(rt);
    }
    return f;
}

// Lays out the file independently of write_replay, so the two can be compared byte for byte.
std::string bytes_of(const raw_file &f)
{
    std::string s = f.magic + le(f.format, 2) + le(f.version.size(), 1) + f.version + le(f.kind, 1) +
                    le(f.difficulty, 1) + le(f.generator, 1) + le(f.count, 1);
    for (uint32_t w : f.words)
        s += le(w, 4);
    s += le(f.try_count, 2);
    for (const raw_try &t : f.tries) {
        s += le(t.level, 1) + le(t.digest, 8) + le(t.end, 1) + le(t.balls, 1) + le(t.assisted, 1) + le(t.frames, 4) +
             le(t.ms, 4) + t.run_count;
        for (const raw_run &k : t.runs)
            s += le(k.keys, 1) + k.frames;
    }
    // The check covers all bytes before it and is computed after any damage, so a damaged field
    // reaches the rule meant for it and is not stopped by the check. For the wrong check one bit
    // is flipped.
    if (f.check != 0)
        s += le(crc32(s) ^ (f.check < 0 ? 1u : 0u), 4);
    return s + f.tail;
}

// A replay and a reason that is one line, repeating nothing of the file.
void expect_refused(const std::string &bytes, const std::string &reason, const char *ours = OURS)
{
    // A full replay to begin with, so that anything the reader leaves in it is seen by the last
    // comparison.
    replay out = whole_run();
    std::string why;
    EXPECT_EQ(read_replay(bytes, ours, out, why), 0);
    EXPECT_NE(why.find(reason), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    // Damages that put in text of their own use "qq" to mark it.
    EXPECT_EQ(why.find("qq"), std::string::npos) << "the file is not repeated: " << why;
    EXPECT_TRUE(replays_equal(out, replay())) << "a refused file leaves an empty replay";
}

// Writes, reads and writes again. A fatal failure in here returns only from this function, so the
// caller goes on with its next case.
void expect_read_back(const replay &r)
{
    std::string bytes = write_replay(r);
    ASSERT_FALSE(bytes.empty()) << replay_problem(r);
    replay back;
    // A successful read must clear this to an empty reason.
    std::string why = "unset";
    ASSERT_EQ(read_replay(bytes, OURS, back, why), 1) << why;
    EXPECT_EQ(why, "");
    EXPECT_TRUE(replays_equal(back, r));
    EXPECT_EQ(write_replay(back), bytes);
}

TEST(ReplayFile, TheBytesAreLaidOutAsDocumented)
{
    // The three replays cover the three sizes of random state, and both a single try and a run.
    for (const replay &r : {one_try(), whole_run(GEN_GLIBC), whole_run(GEN_MSVCRT)})
        EXPECT_EQ(write_replay(r), bytes_of(raw_of(r)));
    // The check itself, on the test value of CRC-32.
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    std::string bytes = write_replay(one_try());
    // Eight bytes of magic, the format 1 in two bytes, and 5, the length of "1.0.0". The length 11
    // is given because the literal contains a zero byte.
    EXPECT_EQ(bytes.substr(0, 11), std::string("CLREPLAY\x01\x00\x05", 11));
}

TEST(ReplayFile, WrittenReplaysReadBackToTheSameDataAndBytes)
{
    // A default try with no frames and no runs, valid only because it ends by leaving; a hit or
    // clear in no frames is refused.
    replay left_at_once = one_try(END_LEFT);
    left_at_once.tries[0] = replay_try();
    left_at_once.tries[0].level = 15;
    left_at_once.tries[0].end = END_LEFT;
    replay long_runs = one_try(END_LEFT, 0);
    // Each length of 100000 needs three LEB128 bytes, while one_try() needs one.
    long_runs.tries[0] = played(0, 1, END_LEFT, 0, 300000, 100000, true);  // three-byte run lengths
    const replay cases[] = {
        one_try(END_HIT), one_try(END_CLEARED), one_try(END_LEFT), one_try(END_CLEARED, 0, true),
        one_try(END_HIT, 1, true), left_at_once, long_runs, whole_run(GEN_GLIBC),
        whole_run(GEN_MSVCRT), whole_run(GEN_MUSL),
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        SCOPED_TRACE(i);
        expect_read_back(cases[i]);
    }
}

// The replays the fuzzer starts from are files an earlier game wrote: this
// game still reads them, to the same bytes.
TEST(ReplayFile, TheFuzzersSeedsStillRead)
{
    // The path is relative, so the test has to run from the directory that holds fuzz; otherwise
    // the next line ends it.
    DIR *dir = opendir("fuzz/replay_seeds");
    ASSERT_NE(dir, nullptr);
    int seen = 0;
    while (dirent *e = readdir(dir)) {
        std::string name = e->d_name;
        // Skips the directory's own entries "." and ".." along with hidden files.
        if (name[0] == '.')
            continue;
        // Opened as binary so that no line-end translation alters the bytes.
        std::ifstream in("fuzz/replay_seeds/" + name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        replay r;
        std::string why;
        EXPECT_EQ(read_replay(bytes, OURS, r, why), 1) << name << ": " << why;
        EXPECT_EQ(write_replay(r), bytes) << name;
        seen++;
    }
    closedir(dir);
    // Without this an empty directory would pass, the loop having checked nothing.
    EXPECT_GE(seen, 3);
}

// One way to spoil a good file and part of the reason expected for it.
struct damage_case {
    const char *what;
    int run;  // 0: damages one_try(), 1: whole_run()
    // A plain function pointer, so the lambdas in the table cannot capture anything; they work
    // only on the raw_file they are given.
    void (*damage)(raw_file &);
    const char *reason;
};

TEST(ReplayFile, DamagedFilesAreRefusedWithTheirReasons)
{
    // Where one change would break several rules, the damage adjusts the related fields too, so
    // that the rule named is the first one broken. At HARD a frame lasts 2 ms, hence the steps of
    // 2 in the game time.
    const damage_case cases[] = {
        {"magic", 0, [](raw_file &f) { f.magic = "CLREPLAZ"; }, "not a catchline replay"},
        {"newer format", 0, [](raw_file &f) { f.format = 2; }, "made by a newer catchline: format 2"},
        {"newer format, another layout", 0,
         [](raw_file &f) {
             // The highest number two bytes hold, with no tries, no check and stray bytes behind.
             // A newer format may be laid out differently, so the reader has to refuse it on its
             // number before looking at the rest.
             f.format = 65535;
             f.check = 0;
             f.tries.clear();
             f.tail = "qq";
         },
         "made by a newer catchline: format 65535"},
        {"format 0", 0, [](raw_file &f) { f.format = 0; }, "damaged: format 0"},
        {"wrong check", 0, [](raw_file &f) { f.check = -1; }, "damaged: its check does not match"},
        {"a byte changed", 0,
         [](raw_file &f) {
             // The order matters. The right check is first computed over the whole file and placed
             // in the tail, and only then is a digest bit flipped, so the check belongs to the
             // earlier bytes.
             f.check = 0;
             f.tail = le(crc32(bytes_of(f)), 4);
             f.tries[0].digest ^= 1;
         },
         "damaged: its check does not match"},
        {"trailing byte", 0, [](raw_file &f) { f.tail = std::string(1, '\0'); }, "damaged: bytes after its end"},
        {"trailing try", 0, [](raw_file &f) { f.tail = bytes_of(f).substr(30); }, "damaged: bytes after its end"},
        {"no version", 0, [](raw_file &f) { f.version = ""; }, "a game version not 1 to 32 characters"},
        {"long version", 0, [](raw_file &f) { f.version = std::string(33, '1'); }, "a game version not 1 to 32"},
        {"space in version", 0, [](raw_file &f) { f.version = "1.0 qq"; }, "a game version with a character not"},
        {"slash in version", 0, [](raw_file &f) { f.version = "1/qq"; }, "a game version with a character not"},
        {"byte in version", 0, [](raw_file &f) { f.version = "1.\xffqq"; }, "a game version with a character not"},
        {"kind 0", 0, [](raw_file &f) { f.kind = 0; }, "a kind neither a try nor a run"},
        {"kind 3", 0, [](raw_file &f) { f.kind = 3; }, "a kind neither a try nor a run"},
        {"difficulty", 0, [](raw_file &f) { f.difficulty = 3; }, "a difficulty not 0 to 2"},
        {"generator 0", 0, [](raw_file &f) { f.generator = 0; }, "an unknown random generator"},
        {"generator 4", 0, [](raw_file &f) { f.generator = 4; }, "an unknown random generator"},
        {"glibc of 2 words", 0, [](raw_file &f) { f.generator = GEN_GLIBC; }, "a random state not the 31, 1 or 2"},
        {"musl of 1 word", 0,
         [](raw_file &f) {
             // The count and the words shrink together, so the file still lines up and only the
             // number of words is wrong for musl.
             f.count = 1;
             f.words.pop_back();
         },
         "a random state not the 31, 1 or 2 words"},
        {"32 words", 0,
         [](raw_file &f) {
             // One more than the largest state, glibc's 31.
             f.count = 32;
             f.words.assign(32, 7);
         },
         "a random state not the 31, 1 or 2 words"},
        {"two tries in a try replay", 0,
         [](raw_file &f) {
             // The count is raised with the list, so the file is well formed and fails only
             // because a try replay holds exactly one.
             f.tries.push_back(f.tries[0]);
             f.try_count = 2;
         },
         "a try replay of other than one try"},
        {"no try", 0,
         [](raw_file &f) {
             f.tries.clear();
             f.try_count = 0;
         },
         "a try replay of other than one try"},
        {"a run of no tries", 1,
         [](raw_file &f) {
             f.tries.clear();
             f.try_count = 0;
         },
         "a run replay of 0 or more than 4096 tries"},
        {"a run of 4097 tries", 1,
         [](raw_file &f) {
             // One above the limit of 4096, with the count matching the list.
             f.tries.resize(4097, f.tries[0]);
             f.try_count = 4097;
         },
         "a run replay of 0 or more than 4096 tries"},
        {"level 0", 0, [](raw_file &f) { f.tries[0].level = 0; }, "try 1: a level not 1 to 15"},
        {"level 16", 0, [](raw_file &f) { f.tries[0].level = 16; }, "try 1: a level not 1 to 15"},
        {"end 0", 0, [](raw_file &f) { f.tries[0].end = 0; }, "try 1: an end not a hit, a clear or leaving"},
        {"end 4", 0, [](raw_file &f) { f.tries[0].end = 4; }, "try 1: an end not a hit"},
        {"20 balls at HARD", 0, [](raw_file &f) { f.tries[0].balls = 20; }, "try 1: more balls than its difficulty's"},
        {"15 balls at NORMAL", 1, [](raw_file &f) { f.tries[3].balls = 15; }, "try 4: more balls than its"},
        {"10 balls at EASY", 0,
         [](raw_file &f) {
             // The time is multiplied to fit EASY's longer frame wait. 10 balls would be accepted
             // at HARD, so the number of balls is what is wrong.
             f.difficulty = 0;
             f.tries[0].ms *= 10;
             f.tries[0].balls = 10;
         },
         "try 1: more balls"},
        {"a clear short of a ball", 1, [](raw_file &f) { f.tries[5].balls = 13; }, "try 6: a clear without every ball"},
        {"assisted 2", 0, [](raw_file &f) { f.tries[0].assisted = 2; }, "try 1: an assisted flag not 0 or 1"},
        {"assisted without helpers", 0, [](raw_file &f) { f.tries[0].assisted = 1; },
         "try 1: an assisted flag its keys do not match"},
        {"helpers not assisted", 1, [](raw_file &f) { f.tries[1].assisted = 0; },
         "try 2: an assisted flag its keys do not match"},
        {"game time off by a frame", 0, [](raw_file &f) { f.tries[0].ms += 2; },
         "try 1: a game time not its frames times the frame wait"},
        {"game time of another wait", 0, [](raw_file &f) { f.tries[0].ms *= 10; }, "try 1: a game time not its frames"},
        {"more frames than runs", 0,
         [](raw_file &f) {
             // Frames and time stay in step, 151 frames and 302 ms, so the game time is right and
             // only the runs, which add up to 150, disagree.
             f.tries[0].frames += 1;
             f.tries[0].ms += 2;
         },
         "try 1: runs that do not add up to its frames"},
        {"fewer frames than runs", 0,
         [](raw_file &f) {
             f.tries[0].frames -= 1;
             f.tries[0].ms -= 2;
         },
         "try 1: runs that do not add up"},
        {"longer than a file holds", 0,
         [](raw_file &f) {
             // The time does not fit these frames either, so the expected reason also shows that
             // the length is judged first.
             f.tries[0].frames = static_cast<uint32_t>(REPLAY_FRAMES_MAX + 1);
             f.tries[0].ms = 0;
         },
         "try 1: longer than a replay holds"},
        {"a hit in no frames", 0,
         [](raw_file &f) {
             // The frames, time, runs and run count all agree on nothing; only the end, a hit,
             // contradicts them.
             f.tries[0].frames = f.tries[0].ms = 0;
             f.tries[0].runs.clear();
             f.tries[0].run_count = leb(0);
         },
         "try 1: a hit or clear in no frames"},
        {"keys 64", 0, [](raw_file &f) { f.tries[0].runs[1].keys = 64; }, "try 1: a run of keys the game does not have"},
        {"keys 255", 0, [](raw_file &f) { f.tries[0].runs[1].keys = 255; }, "try 1: a run of keys the game"},
        {"a run of no frames", 0,
         [](raw_file &f) {
             // Down differs from the keys on both sides, the total stays 150 and the count is
             // updated, so the zero length is the only fault.
             raw_run none{REPLAY_DOWN, leb(0)};
             f.tries[0].runs.insert(f.tries[0].runs.begin() + 1, none);
             f.tries[0].run_count = leb(f.tries[0].runs.size());
         },
         "try 1: a run of no frames"},
        {"a run repeating the keys before", 0, [](raw_file &f) { f.tries[0].runs[1].keys = f.tries[0].runs[0].keys; },
         "try 1: a run with the keys of the run before"},
        {"a run count in two bytes for one", 0, [](raw_file &f) { f.tries[0].run_count = std::string("\x83\x00", 2); },
         "try 1: a run count that is not a plain LEB128 number of 32 bits"},
        {"a run count of 33 bits", 0, [](raw_file &f) { f.tries[0].run_count = "\x80\x80\x80\x80\x10"; },
         "try 1: a run count that is not a plain LEB128"},
        {"a run length in two bytes for one", 0, [](raw_file &f) { f.tries[0].runs[0].frames = std::string("\xb2\x00", 2); },
         "try 1: a run length that is not a plain LEB128 number of 32 bits"},
        {"a run length in six bytes", 1, [](raw_file &f) { f.tries[4].runs[0].frames = "\x81\x80\x80\x80\x80\x00"; },
         "try 5: a run length that is not a plain LEB128"},
        {"a run of 33 bits", 0, [](raw_file &f) { f.tries[0].runs[0].frames = "\xff\xff\xff\xff\x1f"; },
         "try 1: a run length that is not a plain LEB128"},
        {"a run beginning at level 2", 1,
         [](raw_file &f) {
             // The two hits and the clear after them all move to level 2, so they still agree with
             // each other and the first rule broken is where a run starts.
             f.tries[0].level = f.tries[1].level = f.tries[2].level = 2;
         },
         "try 1: not of level 1, where a run starts"},
        {"another level after a hit", 1, [](raw_file &f) { f.tries[1].level = 2; }, "try 2: not of the level hit before it"},
        {"a level skipped", 1, [](raw_file &f) { f.tries[6].level = 6; },
         "try 7: not of the level after the one cleared before it"},
        {"a level again after its clear", 1, [](raw_file &f) { f.tries[6].level = 4; },
         "try 7: not of the level after the one cleared"},
        {"a try after leaving", 1, [](raw_file &f) { f.tries[0].end = END_LEFT; }, "try 2: after one that was left"},
        {"a run ending short of level 15", 1,
         [](raw_file &f) {
             // Leaves level 14's clear as the last try, with the try count corrected to match.
             f.tries.pop_back();
             f.try_count--;
         },
         "the last try: not a clear of level 15"},
        {"a run ending by leaving", 1, [](raw_file &f) { f.tries.back().end = END_LEFT; },
         "the last try: not a clear of level 15"},
        {"a run ending by a hit", 1,
         [](raw_file &f) {
             f.tries.back().end = END_HIT;
             f.tries.back().balls = 3;
         },
         "the last try: not a clear of level 15"},
    };
    for (const damage_case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so damages do not add up.
        raw_file f = raw_of(c.run ? whole_run() : one_try());
        c.damage(f);
        expect_refused(bytes_of(f), c.reason);
    }
    // One byte over the limit. It has no magic either, so the reason shows that the size is looked
    // at first.
    expect_refused(std::string(REPLAY_MAX_BYTES + 1, 'q'), "larger than 4194304 bytes");
    expect_refused("", "empty");
    // A complete replay behind eight other bytes is still refused: the magic must stand at the
    // very start.
    expect_refused(std::string("\x89PNG\r\n\x1a\n", 8) + write_replay(one_try()), "not a catchline replay");
    // Shorter than the magic but not the beginning of it, so this is no replay at all, whereas the
    // first three bytes of a real one count as truncated.
    expect_refused("qq", "not a catchline replay");
}

// Every cut of a file is refused as truncated, and says where.
TEST(ReplayFile, ATruncatedFileSaysWhere)
{
    // one_try(): magic 0-7, format 8-9, version 10-15, kind 16, difficulty 17,
    // generator and count 18-19, words 20-27, try count 28-29, then the try:
    // level 30, digest 31-38, end 39, balls 40, assisted 41, frames 42-45,
    // game time 46-49, run count 50, runs from 51; the check in the last 4.
    std::string bytes = write_replay(one_try());
    // The number is how many bytes are kept, so 8 leaves the whole magic and nothing of the
    // format. The three runs take two bytes each from 51 to 56: 51 keeps none of them, 52 keeps
    // the first run's keys without its length. The check then fills 57 to 60.
    const std::pair<size_t, const char *> cuts[] = {
        {3, "truncated in the magic"},
        {8, "truncated in the format version"},
        {9, "truncated in the format version"},
        {10, "truncated in the game version"},
        {13, "truncated in the game version"},
        {16, "truncated in the kind"},
        {17, "truncated in the difficulty"},
        {18, "truncated in the random state"},
        {19, "truncated in the random state"},
        {25, "truncated in the random state"},
        {29, "truncated in the try count"},
        {30, "truncated in try 1's level"},
        {36, "truncated in try 1's digest"},
        {39, "truncated in try 1's end"},
        {40, "truncated in try 1's balls"},
        {41, "truncated in try 1's assisted flag"},
        {45, "truncated in try 1's frames"},
        {46, "truncated in try 1's game time"},
        {50, "truncated in try 1's run count"},
        {51, "truncated in try 1's runs"},
        {52, "truncated in try 1's runs"},
        {bytes.size() - 4, "truncated in the check"},
        {bytes.size() - 1, "truncated in the check"},
    };
    for (const auto &c : cuts) {
        SCOPED_TRACE(c.first);
        expect_refused(bytes.substr(0, c.first), c.second);
    }
    // Starts at 1 because no bytes at all are reported as empty. Whatever the cut, the reason must
    // be the truncation and not a check that fails to match.
    for (size_t n = 1; n < bytes.size(); n++) {
        SCOPED_TRACE(n);
        expect_refused(bytes.substr(0, n), "truncated in ");
    }
    std::string run = write_replay(whole_run());
    // The head takes 30 bytes as in one_try(), the first try 21 up to and including its run count,
    // and each run 2. With three runs the second try starts at 30 + 21 + 6 = 57.
    size_t second = 30 + 21 + 2 * raw_of(whole_run()).tries[0].runs.size();  // the run lengths are one byte each
    expect_refused(run.substr(0, second), "truncated in try 2's level");
    // Keeps the second try's level and two of the eight digest bytes.
    expect_refused(run.substr(0, second + 3), "truncated in try 2's digest");
}

TEST(ReplayFile, ANewerGameVersionIsRefused)
{
    // The version in the file, the reading game's version, and whether the first must be refused
    // as newer.
    struct version_case {
        const char *theirs, *ours;
        int newer;
    };
    // Parts compare as numbers, so 1.10.0 is newer than 1.9.3, and missing parts count as 0, so
    // 1.0 equals 1.0.0. Leading zeros do not matter, and numbers too long for 64 bits still
    // compare rightly. A suffix after ~ or + does not make 1.0.0 newer than itself. A version
    // without numbers ranks below 1.0.0, as file and as reader.
    const version_case cases[] = {
        {"1.0.0", "1.0.0", 0},   {"1.0.1", "1.0.0", 1},      {"1.1", "1.0.9", 1},        {"2.0.0", "1.99.99", 1},
        {"1.10.0", "1.9.3", 1},  {"1.9.3", "1.10.0", 0},     {"2", "10", 0},             {"1.0", "1.0.0", 0},
        {"1.0.0", "1", 0},       {"1.0.0.1", "1.0", 1},      {"01.2", "1.2", 0},         {"1.0.0~rc1", "1.0.0", 0},
        {"1.0.0+git3", "1.0.0", 0}, {"1.0.1~rc1", "1.0.0", 1}, {"99999999999999999999.0", "1.0", 1},
        {"1.0.0", "99999999999999999999", 0}, {"dev", "1.0.0", 0}, {"1.0.0", "dev", 1},
    };
    for (const version_case &c : cases) {
        SCOPED_TRACE(std::string(c.theirs) + " against " + c.ours);
        replay r = one_try();
        r.version = c.theirs;
        std::string bytes = write_replay(r);
        if (c.newer) {
            // This reason does name the file's version, so that the player learns which game is
            // needed.
            expect_refused(bytes, std::string("made by catchline ") + c.theirs + ", newer than this one", c.ours);
        } else {
            replay back;
            std::string why;
            EXPECT_EQ(read_replay(bytes, c.ours, back, why), 1) << why;
            EXPECT_TRUE(replays_equal(back, r));
        }
    }
}

// The writer applies the reader's rules and returns no bytes for a replay that breaks one;
// replay_problem gives the reason.
TEST(ReplayFile, AReplayNoFileHoldsIsNotWritten)
{
    // Overflow has no field in the file, so the reader could not notice it; the writer is the one
    // that has to refuse it.
    replay overflowed = one_try();
    overflowed.tries[0].overflow = 1;
    replay level_256 = one_try();
    level_256.tries[0].level = 256 + 3;  // its low byte would be a good level
    // The recorder sets this flag only when a helper key was held, and these runs hold none.
    replay hand_flagged = one_try();
    hand_flagged.tries[0].assisted = 1;
    replay endless = one_try();
    endless.tries[0].frames = REPLAY_FRAMES_MAX + 1;
    const std::pair<replay, const char *> cases[] = {
        {overflowed, "try 1: out of room when it was recorded"},
        {level_256, "try 1: a level not 1 to 15"},
        {hand_flagged, "try 1: an assisted flag its keys do not match"},
        {endless, "try 1: longer than a replay holds"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(replay_problem(c.first), c.second);
        EXPECT_EQ(write_replay(c.first), "");
    }
    // The unchanged replay has no problem, so each refusal above comes from its one altered field.
    EXPECT_EQ(replay_problem(one_try()), "");
}

// A minute of HARD, its keys changed every 100 ms, fits 16 kB.
TEST(ReplayFile, AMinuteOfHardFitsSixteenKilobytes)
{
    replay r = head(REPLAY_TRY, 2, GEN_GLIBC);
    // HARD waits 2 ms a frame, so a minute is 30000 frames.
    const int64_t minute = 60000 / FRAME_WAIT_MS[2];
    // 100 ms is 50 frames, which gives 600 runs of two bytes each. With 146 bytes of head, 22 of
    // fixed fields and run count, and 4 of check, the file comes to 1372 bytes.
    r.tries.push_back(played(2, 12, END_HIT, 11, minute, 100 / FRAME_WAIT_MS[2], true));
    // These two pin the input: if the frame wait or keys_at changed, the size below would be that
    // of some other try.
    ASSERT_EQ(r.tries[0].frames, 30000);
    ASSERT_EQ(r.tries[0].runs.size(), 600u);
    std::string bytes = write_replay(r);
    ASSERT_FALSE(bytes.empty()) << replay_problem(r);
    EXPECT_LE(bytes.size(), 16u * 1024);
    std::cout << "a minute of HARD, keys changed every 100 ms: " << bytes.size() << " bytes\n";
}

}  // namespace
