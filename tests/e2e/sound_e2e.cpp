// The game heard through ALSA's file plugin: HOME holds an .asoundrc whose
// default device writes everything played into a file (16-bit stereo at
// 44.1 kHz, through a null device that takes it faster than real time). A
// scripted game (its fields laid out by fixedfield.cpp) must be heard at a
// catch, at a hit and at a cleared level, and silent while paused or muted;
// with a sound card that does not exist the game plays as before, silent.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fields.h"
#include "harness.h"

namespace {

const int RATE = 44100;
const size_t FRAME_BYTES = 4;  // 16-bit stereo
// How far behind the file may be of what the game asked to play: Allegro's
// five periods of 1024 frames and the file plugin's buffer of as much again,
// with room to spare.
const size_t LAG = RATE / 2 * FRAME_BYTES;
const rgb BLUE{0, 0, 255};
const rgb WHITE{255, 255, 255};

size_t audio_bytes(double seconds)
{
    return static_cast<size_t>(seconds * RATE) * FRAME_BYTES;
}

// A sound in the recording: frames [start, end) of sound with no gap of 40 ms
// or more, and how bright it is (sign changes a second).
struct burst {
    size_t start, end;
    double crossings;
    double seconds() const { return static_cast<double>(end - start) / RATE; }
};

const int QUIET = 200;     // below this a sample counts as silence (-44 dBFS)
const size_t BLOCK = 220;  // 5 ms
const size_t GAP = RATE / 25;

double crossings_per_second(const std::vector<int16_t> &left, size_t a, size_t b)
{
    int n = 0;
    int last = 0;
    for (size_t i = a; i < b; i++) {
        int sign = left[i] > 64 ? 1 : left[i] < -64 ? -1 : 0;
        if (sign && last && sign != last)
            n++;
        if (sign)
            last = sign;
    }
    return n / (static_cast<double>(b - a) / RATE);
}

// The bursts of the left channel between two byte offsets of the file.
std::vector<burst> bursts(const std::vector<int16_t> &left, size_t from_byte, size_t to_byte)
{
    std::vector<burst> found;
    size_t to = std::min(left.size(), to_byte / FRAME_BYTES);
    for (size_t at = from_byte / FRAME_BYTES; at < to; at += BLOCK) {
        size_t end = std::min(to, at + BLOCK);
        bool loud = std::any_of(left.begin() + at, left.begin() + end, [](int16_t v) { return std::abs(v) > QUIET; });
        if (!loud)
            continue;
        if (!found.empty() && at - found.back().end < GAP)
            found.back().end = end;
        else
            found.push_back({at, end, 0});
    }
    for (burst &b : found)
        b.crossings = crossings_per_second(left, b.start, b.end);
    return found;
}

std::string describe(const std::vector<burst> &found)
{
    std::string out;
    char line[96];
    for (const burst &b : found) {
        std::snprintf(line, sizeof line, " [%.2f s, %.2f s long, %.0f crossings/s]",
                      static_cast<double>(b.start) / RATE, b.seconds(), b.crossings);
        out += line;
    }
    return out.empty() ? " none" : out;
}

class Sound : public GameWindow {
protected:
    void SetUp() override
    {
        char dir_name[] = "/tmp/catchline-sound-XXXXXX";
        ASSERT_NE(mkdtemp(dir_name), nullptr);
        dir = dir_name;
        GameWindow::SetUp();
        game_env = {"HOME=" + dir};
    }
    void TearDown() override
    {
        GameWindow::TearDown();
        EXPECT_EQ(std::system(("rm -rf " + dir).c_str()), 0);
    }
    // ALSA's default device for the game: given as an .asoundrc in its HOME.
    void default_device(const std::string &pcm)
    {
        std::ofstream(dir + "/.asoundrc") << pcm;
    }
    void record_to_file()
    {
        default_device("pcm.!default { type plug; slave { pcm \"rec\"; format S16_LE; channels 2; rate 44100 } }\n"
                       "pcm.rec { type file; slave.pcm \"null\"; file \"" + dir + "/out.raw\"; format \"raw\" }\n");
    }
    size_t recorded() const
    {
        struct stat st;
        return stat((dir + "/out.raw").c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    }
    bool wait_recorded(size_t bytes, double seconds)
    {
        return wait_for([&] { return recorded() >= bytes; }, seconds);
    }
    // The left channel of everything recorded so far.
    std::vector<int16_t> left_channel() const
    {
        std::ifstream in(dir + "/out.raw", std::ios::binary);
        std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> left(raw.size() / FRAME_BYTES);
        for (size_t i = 0; i < left.size(); i++)
            left[i] = static_cast<int16_t>((raw[i * 4] & 0xff) | (raw[i * 4 + 1] << 8));
        return left;
    }
    // With CATCHLINE_RECORDING set to a file name, keeps the recording there as a WAV file.
    void keep_recording() const;
    // The level's line starts upwards with the balls frozen (F, R and Z held).
    void start_line_frozen()
    {
        xdo("keydown f keydown r keydown z");
        ASSERT_TRUE(hold_key_until("Up", [](const shot &s) { return trail_in_column(s, 200, 239) > 2; }))
            << "the line moving up";
    }
    void let_balls_go() { xdo("keyup f keyup r keyup z"); }
    static bool note_shown(const shot &s) { return count_colour(s, WHITE, 8, 440, 100, 471) > 40; }

    std::string dir;
};

void Sound::keep_recording() const
{
    const char *path = std::getenv("CATCHLINE_RECORDING");
    if (!path || !path[0])
        return;
    std::ifstream in(dir + "/out.raw", std::ios::binary);
    std::vector<char> pcm((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::ofstream out(path, std::ios::binary);
    out << "RIFF" << u32(36 + pcm.size()) << "WAVEfmt " << u32(16) << u16(1) << u16(2) << u32(RATE)
        << u32(RATE * FRAME_BYTES) << u16(FRAME_BYTES) << u16(16) << "data" << u32(pcm.size());
    out.write(pcm.data(), pcm.size());
}

TEST_F(Sound, AScriptedGameIsHeardAtEachEventAndSilentWhilePausedOrMuted)
{
    record_to_file();
    game_env.push_back("LD_PRELOAD=" + field_library());
    game_env.push_back("CATCHLINE_FIELDS=" + one_catch_then_the_edge() + ";" + nine_in_a_column());
    open_main_menu();
    menu_to_level(0);
    ASSERT_TRUE(wait_shot([](const shot &s) { return s.at(320, 150).b == 255 && s.at(320, 140).b == 255; }, 10))
        << "the first field, a ball above the start";

    // Paused just after the start: the pause's notes, then nothing.
    start_line_frozen();
    size_t before_pause = recorded();
    xdo("key p");
    ASSERT_TRUE(wait_shot(paused_look, 10)) << "paused";
    size_t paused = recorded();
    ASSERT_TRUE(wait_recorded(paused + LAG + audio_bytes(1.5), 30)) << "a second and a half recorded while paused";
    size_t paused_until = recorded();
    ASSERT_TRUE(paused_look(grab())) << "still paused";

    // Going on: the ball is taken, then the line runs into the top edge and the level starts over.
    size_t resumed = recorded();
    ASSERT_TRUE(hold_key_until("Up", [](const shot &s) { return !paused_look(s); })) << "resumed";
    ASSERT_TRUE(wait_shot([](const shot &s) { return s.at(320, 150).b != 255; }, 20)) << "the ball taken";
    size_t caught = recorded();
    ASSERT_TRUE(wait_shot([](const shot &s) { return trail_in_column(s, 1, 238) == 0; }, 20)) << "the level again";
    size_t hit = recorded();

    // Muted, the next hit (on a field of the fixed generator's) is not heard.
    xdo("key m");
    ASSERT_TRUE(wait_shot(note_shown, 5)) << "SOUND OFF on the window";
    size_t muted = recorded();
    ASSERT_TRUE(hold_key_until("Up", [](const shot &s) { return trail_in_column(s, 200, 239) > 2; }));
    ASSERT_TRUE(wait_shot([](const shot &s) { return trail_in_column(s, 1, 238) == 0; }, 20)) << "a muted hit";
    size_t muted_until = recorded();
    xdo("key m");
    ASSERT_TRUE(wait_shot(note_shown, 5)) << "SOUND ON on the window";
    let_balls_go();
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));

    // The second game: nine catches in a row, the last one the level's end.
    menu_to_level(0);
    size_t second = recorded();
    start_line_frozen();
    // Level 2's start shows its code in white under the start; no trail is white.
    ASSERT_TRUE(wait_shot([](const shot &s) { return count_colour(s, WHITE, 270, 270, 370, 300) > 20; }, 40))
        << "level 2";
    size_t cleared = recorded();
    ASSERT_TRUE(wait_recorded(cleared + LAG + audio_bytes(1), 30));
    let_balls_go();
    press_close_button();
    EXPECT_EQ(wait_exit(10), 0);
    EXPECT_EQ(game_stderr(), "");
    keep_recording();

    std::vector<int16_t> left = left_channel();
    // A menu's tick may still be on its way into the file: the notes are the longer sound.
    std::vector<burst> pause = bursts(left, before_pause, paused + LAG);
    EXPECT_TRUE(std::any_of(pause.begin(), pause.end(), [](const burst &b) { return b.seconds() > 0.15; }))
        << "the pause's notes:" << describe(pause);
    std::vector<burst> still = bursts(left, paused + LAG + audio_bytes(0.3), paused_until);
    EXPECT_TRUE(still.empty()) << "while paused:" << describe(still);

    // The resume's notes (low), the catch (bright), the crash (dull and longer).
    std::vector<burst> play = bursts(left, resumed, hit + LAG);
    ASSERT_EQ(play.size(), 3u) << describe(play);
    EXPECT_LT(play[0].crossings, 2000) << "resume" << describe(play);
    EXPECT_GT(play[1].crossings, 3000) << "catch" << describe(play);
    EXPECT_LE(play[1].start * FRAME_BYTES, caught + LAG) << "the catch heard when the ball went";
    EXPECT_LT(play[2].crossings, 1000) << "crash" << describe(play);
    EXPECT_GT(play[2].seconds(), 0.2) << "crash" << describe(play);
    EXPECT_GE(play[2].start * FRAME_BYTES, caught) << "the crash after the catch";

    std::vector<burst> quiet = bursts(left, muted + LAG, muted_until);
    EXPECT_TRUE(quiet.empty()) << "while muted:" << describe(quiet);

    // Eight catches on their own, the ninth under the level's rising phrase.
    std::vector<burst> level = bursts(left, second, cleared + LAG + audio_bytes(1));
    // The menus' ticks (a move and a choice) may reach the file after the mark,
    // later the busier the machine: short and duller than a catch. Less than
    // 40 ms apart they are one burst (0.14 s at a load of 3), still far
    // shorter than the level's phrase.
    while (level.size() > 9 && level[0].seconds() < 0.2 && level[0].crossings < 3000)
        level.erase(level.begin());
    ASSERT_EQ(level.size(), 9u) << describe(level);
    for (int i = 0; i < 8; i++)
        EXPECT_GT(level[i].crossings, 3000) << "catch " << i << describe(level);
    const burst &phrase = level[8];
    EXPECT_GT(phrase.seconds(), 0.4) << describe(level);
    // Past the last catch, the phrase's second note against its last.
    auto at = [&](double seconds) { return phrase.start + static_cast<size_t>(seconds * RATE); };
    EXPECT_GT(crossings_per_second(left, at(0.3), at(0.45)), 1.4 * crossings_per_second(left, at(0.1), at(0.2)))
        << "rising" << describe(level);
}

// A sound card that does not exist: the game plays as it always did, says
// nothing about the sound, and ends with 0.
TEST_F(Sound, WithoutADeviceTheGamePlaysSilentAndSaysNothing)
{
    default_device("pcm.!default { type hw; card 9 }\n");
    open_main_menu();
    ASSERT_TRUE(shows(grab(), MAIN_SHEET)) << "the main menu as ever";
    menu_to_level(0);
    ASSERT_TRUE(hold_key_until("Up", [](const shot &s) { return trail_in_column(s, 200, 239) > 2; }))
        << "the line moving";
    xdo("key m");
    ASSERT_TRUE(wait_shot(note_shown, 5)) << "M still says SOUND OFF";
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
    press_close_button();
    EXPECT_EQ(wait_exit(10), 0);
    EXPECT_EQ(game_stderr(), "");
}

}  // namespace
