/*
 * Turns a replay into bytes and back, with the rules of replay_problem applied on both sides.
 * Writing checks the replay first, appends the fields in a fixed order and ends with a CRC of all
 * the bytes before it. Reading tests size and magic, then takes the layout through a reader that
 * holds the position and the reason for stopping, then the CRC, the version and last the rules.
 * The functions that look for a problem return its text, or an empty string for none, and the
 * first one found ends the work.
 */
#include "replays/replayfile.h"

#include <algorithm>
#include <array>

static const char MAGIC[] = "CLREPLAY";
// Leaves out the terminating zero, so 8 bytes are written and compared.
static const size_t MAGIC_SIZE = sizeof MAGIC - 1;

static std::string num(uint64_t v)
{
    return std::to_string(v);
}

// CRC-32 as zip and PNG have it (IEEE, reflected, 0xEDB88320) of the first n bytes.
static uint32_t check_of(const std::string &bytes, size_t n)
{
    // Built once, on the first call: an entry holds what eight single-bit steps make of one byte
    // value, so the loop below takes a byte a step.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++)
        c = table[(c ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// ---- What a replay may hold ----

static bool version_char(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '+' ||
           c == '~' || c == '-';
}

static std::string version_problem(const std::string &v)
{
    if (v.empty() || v.size() > REPLAY_VERSION_MAX)
        return "a game version not 1 to " + num(REPLAY_VERSION_MAX) + " characters";
    for (char c : v)
        if (!version_char(c))
            return "a game version with a character not of 0-9 A-Z a-z . + ~ -";
    return "";
}

static std::string generator_problem(int kind, int count)
{
    // Asked first, because a count of 0 would otherwise match the 0 words of an unknown kind.
    if (generator_word_count(kind) == 0)
        return "an unknown random generator";
    if (count != generator_word_count(kind))
        return "a random state not the 31, 1 or 2 words of its generator";
    return "";
}

static std::string head_problem(const replay &r)
{
    std::string problem = version_problem(r.version);
    if (!problem.empty())
        return problem;
    if (r.kind != REPLAY_TRY && r.kind != REPLAY_RUN)
        return "a kind neither a try nor a run";
    // try_problem indexes FIELD_BALLS and FRAME_WAIT_MS by difficulty, so this range must hold
    // before any try is checked.
    if (r.difficulty < 0 || r.difficulty >= DIFFICULTY_COUNT)
        return "a difficulty not 0 to " + num(DIFFICULTY_COUNT - 1);
    problem = generator_problem(r.generator_kind, r.generator_count);
    if (!problem.empty())
        return problem;
    if (r.kind == REPLAY_TRY && r.tries.size() != 1)
        return "a try replay of other than one try";
    // The upper bound also keeps the number of tries within the two bytes it has in the file.
    if (r.kind == REPLAY_RUN && (r.tries.empty() || r.tries.size() > static_cast<size_t>(REPLAY_RUN_TRIES_MAX)))
        return "a run replay of 0 or more than " + num(REPLAY_RUN_TRIES_MAX) + " tries";
    return "";
}

// The runs must be what the recorder makes of the frames the try states.
static std::string runs_problem(const replay_try &t)
{
    // Summed in 64 bits: two runs of 2147483648 frames would wrap round to 0 in 32.
    uint64_t frames = 0;
    int assisted = 0;
    for (size_t i = 0; i < t.runs.size(); i++) {
        const key_run &k = t.runs[i];
        if (k.keys & ~REPLAY_KEYS)
            return "a run of keys the game does not have";
        if (k.frames == 0)
            return "a run of no frames";
        // record_frame extends the last run when the keys are equal, so it never makes such
        // neighbours. Refusing them leaves one way to split a sequence of frames into runs.
        if (i > 0 && k.keys == t.runs[i - 1].keys)
            return "a run with the keys of the run before";
        frames += k.frames;
        assisted |= assisted_keys(k.keys);
    }
    if (frames != static_cast<uint64_t>(t.frames))
        return "runs that do not add up to its frames";
    if (assisted != t.assisted)
        return "an assisted flag its keys do not match";
    return "";
}

static std::string try_problem(const replay_try &t, int difficulty)
{
    // Fields of 10, 15 and 20 balls give 9, 14 and 19.
    int most = FIELD_BALLS[difficulty] - 1;  // every ball but the green one
    if (t.overflow)
        return "out of room when it was recorded";
    if (t.level < FIRST_LEVEL || t.level > LAST_LEVEL)
        return "a level not 1 to " + num(LAST_LEVEL);
    if (t.end < END_HIT || t.end > END_LEFT)
        return "an end not a hit, a clear or leaving";
    if (t.balls < 0 || t.balls > most)
        return "more balls than its difficulty's field holds";
    if (t.end == END_CLEARED && t.balls != most)
        return "a clear without every ball";
    if (t.assisted != 0 && t.assisted != 1)
        return "an assisted flag not 0 or 1";
    // Keeps the game time within its four bytes in the file: at a wait of 20 ms the limit of
    // 214748364 frames makes 4294967280 ms, just under 2 to the 32nd.
    if (t.frames < 0 || t.frames > REPLAY_FRAMES_MAX)
        return "longer than a replay holds";
    if (t.frames == 0 && t.end != END_LEFT)
        return "a hit or clear in no frames";
    // At difficulty 1, where a frame waits 10 ms, 300 frames must state 3000 ms.
    if (t.ms != t.frames * FRAME_WAIT_MS[difficulty])
        return "a game time not its frames times the frame wait";
    return runs_problem(t);
}

// A run starts at level 1, tries a level again after a hit and goes on to
// the next after a clear, until the clear of the last; nothing follows leaving.
static std::string sequence_problem(const replay &r)
{
    // Needs at least one try, which head_problem has made sure of by the time replay_problem calls
    // this.
    if (r.tries[0].level != 1)
        return "try 1: not of level 1, where a run starts";
    for (size_t i = 1; i < r.tries.size(); i++) {
        const replay_try &t = r.tries[i], &before = r.tries[i - 1];
        std::string at = "try " + num(i + 1) + ": ";
        if (before.end == END_LEFT)
            return at + "after one that was left";
        if (before.end == END_HIT && t.level != before.level)
            return at + "not of the level hit before it";
        // After a clear of level 3 only level 4 will do. Nothing can follow a clear of the last
        // level, since try_problem has already refused any level above it.
        if (before.end == END_CLEARED && t.level != before.level + 1)
            return at + "not of the level after the one cleared before it";
    }
    const replay_try &last = r.tries.back();
    if (last.end != END_CLEARED || last.level != LAST_LEVEL)
        return "the last try: not a clear of level " + num(LAST_LEVEL);
    return "";
}

std::string replay_problem(const replay &r)
{
    std::string problem = head_problem(r);
    if (!problem.empty())
        return problem;
    // The tries are checked one by one before their order is, so sequence_problem can rely on
    // levels and ends in range.
    for (size_t i = 0; i < r.tries.size(); i++) {
        problem = try_problem(r.tries[i], r.difficulty);
        if (!problem.empty())
            return "try " + num(i + 1) + ": " + problem;
    }
    return r.kind == REPLAY_RUN ? sequence_problem(r) : "";
}

// ---- Writing ----

static void put(std::string &out, uint64_t v, int bytes)
{
    // Lowest byte first: 300 in two bytes is 0x2C, 0x01.
    for (int i = 0; i < bytes; i++)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Unsigned LEB128: seven bits a byte, the lowest first, the top bit set on
// every byte but the last.
static void put_leb(std::string &out, uint64_t v)
{
    // Tests at the end, so that 0 still takes one byte. 300 gives 0xAC (its low seven bits, 0x2C,
    // with the top bit set) and then 0x02.
    do {
        unsigned char byte = v & 0x7F;
        v >>= 7;
        out.push_back(static_cast<char>(v ? byte | 0x80 : byte));
    } while (v);
}

static void put_try(std::string &out, const replay_try &t)
{
    // read_try takes the same fields in the same order and widths, so a change to one must be made
    // to the other.
    put(out, t.level, 1);
    put(out, t.level_digest, 8);
    put(out, t.end, 1);
    put(out, t.balls, 1);
    put(out, t.assisted, 1);
    put(out, t.frames, 4);
    put(out, t.ms, 4);
    put_leb(out, t.runs.size());
    for (const key_run &k : t.runs) {
        put(out, k.keys, 1);
        put_leb(out, k.frames);
    }
}

std::string write_replay(const replay &r)
{
    // Must come before any put, which drops the bits above a field's width without a sign; values
    // that pass the rules fit.
    if (!replay_problem(r).empty())
        return "";
    std::string out(MAGIC, MAGIC_SIZE);
    put(out, REPLAY_FORMAT, 2);
    put(out, r.version.size(), 1);
    out += r.version;
    put(out, r.kind, 1);
    put(out, r.difficulty, 1);
    put(out, r.generator_kind, 1);
    put(out, r.generator_count, 1);
    for (int i = 0; i < r.generator_count; i++)
        put(out, r.generator_words[i], 4);
    put(out, r.tries.size(), 2);
    for (const replay_try &t : r.tries)
        put_try(out, t);
    // The size is taken before the four bytes are appended, so the check covers everything from
    // the magic to the last try, and not itself.
    put(out, check_of(out, out.size()), 4);
    // The rules set no limit on the number of runs, so a valid replay can still come out too
    // large. It gives an empty string too, as read_replay would refuse it.
    return out.size() <= REPLAY_MAX_BYTES ? out : "";
}

// ---- Reading ----

// Where the reader stands in the bytes, and why it stopped.
struct reader {
    // Only a reference, so the bytes must outlive the reader.
    const std::string &bytes;
    // The next byte to read; never past the end of bytes.
    size_t at;
    size_t try_no;  // the try being read, from 1; 0 outside the tries
    std::string why;
};

// Whether fewer than n bytes are left for field; why names it.
static bool short_of(reader &in, size_t n, const char *field)
{
    // The subtraction cannot wrap, because at never passes the end.
    if (in.bytes.size() - in.at >= n)
        return false;
    // Running out in the third try's digest reads "truncated in try 3's digest".
    in.why = std::string("truncated in ") + (in.try_no ? "try " + num(in.try_no) + "'s " : "the ") + field;
    return true;
}

// Reads an unsigned number, lowest byte first. When too few bytes are left, the position and v
// stay as they were.
static bool get(reader &in, int bytes, const char *field, uint64_t &v)
{
    if (short_of(in, bytes, field))
        return false;
    v = 0;
    // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and set
    // every bit above it.
    for (int i = 0; i < bytes; i++)
        v |= static_cast<uint64_t>(static_cast<unsigned char>(in.bytes[in.at + i])) << (8 * i);
    in.at += bytes;
    return true;
}

// A LEB128 number of 32 bits at most, in its one shortest form (so that the
// bytes read are the bytes written again); what names it when it is not.
static bool get_leb(reader &in, const char *field, const char *what, uint32_t &v)
{
    uint64_t value = 0;
    // Five bytes carry 35 bits, enough for any 32-bit number. If the fifth still has its top bit
    // set, the loop runs out and the number is refused.
    for (int i = 0; i < 5; i++) {
        if (short_of(in, 1, field))
            return false;
        unsigned char byte = static_cast<unsigned char>(in.bytes[in.at++]);
        value |= static_cast<uint64_t>(byte & 0x7F) << (7 * i);
        if (byte & 0x80)
            continue;
        // A closing 0 after other bytes adds nothing: 0x85 0x00 is 5 again, which 0x05 says in one
        // byte. The second test catches five-byte numbers above 32 bits.
        if ((byte == 0 && i > 0) || value > UINT32_MAX)
            break;
        v = static_cast<uint32_t>(value);
        return true;
    }
    in.why = "try " + num(in.try_no) + ": " + what + " that is not a plain LEB128 number of 32 bits";
    return false;
}

static bool read_head(reader &in, replay &r, uint64_t &tries)
{
    uint64_t length, kind, difficulty, generator, count, word;
    if (!get(in, 1, "game version", length) || short_of(in, length, "game version"))
        return false;
    // Taken unchecked here; file_problem looks at its length and characters once the CRC has
    // matched.
    r.version = in.bytes.substr(in.at, length);
    in.at += length;
    if (!get(in, 1, "kind", kind) || !get(in, 1, "difficulty", difficulty) ||
        !get(in, 1, "random state", generator) || !get(in, 1, "random state", count))
        return false;
    r.kind = static_cast<int>(kind);
    r.difficulty = static_cast<int>(difficulty);
    r.generator_kind = static_cast<int>(generator);
    r.generator_count = static_cast<int>(count);
    // Must stop here, as the loop below would write past generator_words. A smaller wrong count is
    // read as stated and left to replay_problem.
    if (count > static_cast<uint64_t>(GENERATOR_MAX_WORDS)) {
        in.why = generator_problem(r.generator_kind, r.generator_count);
        return false;
    }
    for (uint64_t i = 0; i < count; i++) {
        if (!get(in, 4, "random state", word))
            return false;
        r.generator_words[i] = static_cast<uint32_t>(word);
    }
    return get(in, 2, "try count", tries);
}

static bool read_try(reader &in, replay_try &t)
{
    uint64_t level, digest, end, balls, assisted, frames, ms, keys;
    if (!get(in, 1, "level", level) || !get(in, 8, "digest", digest) || !get(in, 1, "end", end) ||
        !get(in, 1, "balls", balls) || !get(in, 1, "assisted flag", assisted) || !get(in, 4, "frames", frames) ||
        !get(in, 4, "game time", ms))
        return false;
    // Values are stored as read; try_problem judges their ranges later.
    t.level = static_cast<int>(level);
    t.level_digest = digest;
    t.end = static_cast<int>(end);
    t.balls = static_cast<int>(balls);
    t.assisted = static_cast<int>(assisted);
    t.frames = static_cast<int64_t>(frames);
    t.ms = static_cast<int64_t>(ms);
    uint32_t count, length;
    if (!get_leb(in, "run count", "a run count", count))
        return false;
    // Every run takes two bytes or more: no more room than the bytes left can fill.
    t.runs.reserve(std::min<size_t>(count, (in.bytes.size() - in.at) / 2));
    for (uint32_t i = 0; i < count; i++) {
        if (!get(in, 1, "runs", keys) || !get_leb(in, "runs", "a run length", length))
            return false;
        t.runs.push_back(key_run{static_cast<uint8_t>(keys), length});
    }
    return true;
}

// The dotted numbers a version begins with, each without its leading zeros.
static std::vector<std::string> numbers_of(const std::string &v)
{
    std::vector<std::string> numbers;
    size_t i = 0;
    auto digit = [&](size_t at) { return at < v.size() && v[at] >= '0' && v[at] <= '9'; };
    // "1.02.0~rc1" gives "1", "2" and "". The numbers stay text, so a long one cannot overflow.
    while (digit(i)) {
        size_t start = i;
        while (digit(i))
            i++;
        std::string n = v.substr(start, i - start);
        // For a number of zeros alone the search returns npos, which min cuts to the length,
        // leaving an empty string: the same form version_later gives a missing number.
        numbers.push_back(n.substr(std::min(n.find_first_not_of('0'), n.size())));
        if (!(i < v.size() && v[i] == '.' && digit(i + 1)))
            break;
        i++;
    }
    return numbers;
}

// Whether version a is later than b, number by number (a missing one is 0).
static bool version_later(const std::string &a, const std::string &b)
{
    std::vector<std::string> x = numbers_of(a), y = numbers_of(b);
    for (size_t i = 0; i < std::max(x.size(), y.size()); i++) {
        std::string p = i < x.size() ? x[i] : "", q = i < y.size() ? y[i] : "";
        // Without leading zeros the longer number is the larger, so 10 beats 9 by length; at equal
        // length the characters decide, as with 12 and 11.
        if (p != q)
            return p.size() != q.size() ? p.size() > q.size() : p > q;
    }
    return false;
}

// Everything up to the check read into r, or why not.
static std::string layout_problem(reader &in, replay &r)
{
    uint64_t format;
    if (!get(in, 2, "format version", format))
        return in.why;
    if (format == 0)
        return "damaged: format 0";
    // Refused before anything more is read, since the fields below are laid out as this format has
    // them.
    if (format > static_cast<uint64_t>(REPLAY_FORMAT))
        return "made by a newer catchline: format " + num(format);
    uint64_t tries;
    if (!read_head(in, r, tries))
        return in.why;
    // One at a time: a count is no reason to make room for tries not there.
    for (uint64_t i = 0; i < tries; i++) {
        in.try_no = i + 1;
        // Added before it is read, so that read_try fills it in place.
        r.tries.emplace_back();
        if (!read_try(in, r.tries.back()))
            return in.why;
    }
    // Back outside the tries, so that a missing check is not reported as part of the last one.
    in.try_no = 0;
    return "";
}

static std::string file_problem(const std::string &bytes, const std::string &ours, replay &r)
{
    if (bytes.size() > REPLAY_MAX_BYTES)
        return "larger than " + num(REPLAY_MAX_BYTES) + " bytes";
    if (bytes.empty())
        return "empty";
    // "CLRE" differs from the magic but is its beginning, so it counts as truncated and not as
    // some other kind of file.
    if (bytes.compare(0, MAGIC_SIZE, MAGIC) != 0)
        return bytes.size() < MAGIC_SIZE && std::string(MAGIC).compare(0, bytes.size(), bytes) == 0
                   ? "truncated in the magic"
                   : "not a catchline replay";
    reader in{bytes, MAGIC_SIZE, 0, ""};
    std::string problem = layout_problem(in, r);
    if (!problem.empty())
        return problem;
    // Kept before the check itself is read, because the CRC covers the bytes up to here.
    size_t end = in.at;
    uint64_t check;
    if (!get(in, 4, "check", check))
        return in.why;
    if (in.at != bytes.size())
        return "damaged: bytes after its end";
    if (check != check_of(bytes, end))
        return "damaged: its check does not match";
    // Only a version of the allowed characters is ever repeated.
    problem = version_problem(r.version);
    if (!problem.empty())
        return problem;
    // Comes before the rules, so a replay of a later version is refused for its version even when
    // it also breaks one of them.
    if (version_later(r.version, ours))
        return "made by catchline " + r.version + ", newer than this one";
    return replay_problem(r);
}

int read_replay(const std::string &bytes, const char *our_version, replay &out, std::string &why)
{
    out = replay();
    // A null our_version is taken as an empty one, which has no numbers, so any version with a
    // number above 0 is later.
    why = file_problem(bytes, our_version ? our_version : "", out);
    // The fields are filled in before the CRC and the rules are tested, so a refusal has to clear
    // what was read.
    if (!why.empty())
        out = replay();
    return why.empty();
}
