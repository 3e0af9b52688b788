// Fuzzes the replays' reader with the properties that matter for a file that
// can come from anywhere: whatever it accepts is written back to the same
// bytes, and each of its tries played back frame by frame and recorded again
// gives the same runs. Whatever it refuses, it refuses with a reason of one
// printable line and an empty replay. A changed byte almost never keeps the
// check right, so each input is read a second time with its last four bytes
// made the check of the rest: the fuzzer reaches the ranges behind it.
#include <cstdlib>
#include <string>

#include "replays/replayfile.h"

namespace {

// Above every version the seeds and the dictionary name, so that the fuzzer
// gets past the version into the tries; a later one is still refused.
const char OURS[] = "9.9";
// Playing back longer tries teaches the fuzzer nothing more, only slowly.
const int64_t FRAMES_PLAYED_MAX = 100000;

void must_be_a_reason(const std::string &why)
{
    if (why.empty() || why.size() > 120)
        std::abort();
    for (char c : why)
        if (c < ' ' || c > '~')
            std::abort();
}

// The keys of t played back, recorded again: the same runs, frames and flag.
void must_record_again(const replay_try &t)
{
    if (t.frames > FRAMES_PLAYED_MAX)
        return;
    replay_try again;
    reserve_try(again, t.runs.size());
    replay_cursor at;
    for (int keys = next_keys(t, at); keys >= 0; keys = next_keys(t, at))
        if (!record_frame(again, keys))
            std::abort();
    if (again.frames != t.frames || again.assisted != t.assisted || again.runs.size() != t.runs.size())
        std::abort();
    for (size_t i = 0; i < t.runs.size(); i++)
        if (again.runs[i].keys != t.runs[i].keys || again.runs[i].frames != t.runs[i].frames)
            std::abort();
}

// CRC-32 (IEEE), bit by bit, of the first n bytes.
uint32_t check_of(const std::string &bytes, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++) {
        c ^= static_cast<unsigned char>(bytes[i]);
        for (int k = 0; k < 8; k++)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

void must_hold(const std::string &bytes)
{
    replay r;
    std::string why;
    if (!read_replay(bytes, OURS, r, why)) {
        must_be_a_reason(why);
        if (!replays_equal(r, replay()))
            std::abort();
        return;
    }
    if (!why.empty() || !replay_problem(r).empty() || write_replay(r) != bytes)
        std::abort();
    for (const replay_try &t : r.tries)
        must_record_again(t);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    std::string bytes(reinterpret_cast<const char *>(data), size);
    must_hold(bytes);
    if (size < 4)
        return 0;
    uint32_t check = check_of(bytes, size - 4);
    for (int i = 0; i < 4; i++)
        bytes[size - 4 + i] = static_cast<char>(check >> (8 * i));
    must_hold(bytes);
    return 0;
}
