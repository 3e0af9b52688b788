// Settings that last: full screen and the mute kept for the next start, the
// command line winning without being kept, and a store that is damaged, missing or cannot
// be written costing one line while the game plays on. Each test's game keeps
// its settings in the harness's config_home (XDG_CONFIG_HOME).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"

namespace {

// The note M leaves bottom-left on the window for about a second: a white box
// around its words in Allegro's 8-pixel font, the box's bottom edge on row
// NOTE_BOTTOM from column NOTE_LEFT.
const int NOTE_LEFT = 8;
const int NOTE_BOTTOM = 471;
const int GLYPH_WIDTH = 8;
const int NOTE_PADDING = 4;

// The white run along the note's bottom edge: as long as its words make the
// box, so "SOUND OFF" and "SOUND ON" tell apart; 0 without a note.
int note_width(const shot &s)
{
    int x = NOTE_LEFT;
    for (; x < 640; x++) {
        const rgb &c = s.at(x, NOTE_BOTTOM);
        if (c.r != 255 || c.g != 255 || c.b != 255)
            break;
    }
    return x - NOTE_LEFT;
}

// Whether the window shows the note with these words.
bool note_says(const shot &s, const std::string &words)
{
    return note_width(s) == static_cast<int>(words.size()) * GLYPH_WIDTH + 2 * NOTE_PADDING + 1;
}

// Stores text as the settings in the game's folder.
void store_in(const std::string &folder, const std::string &text)
{
    mkdir(folder.c_str(), 0700);
    std::ofstream(folder + "/settings", std::ios::binary) << text;
}

class Settings : public GameWindow {
protected:
    std::string folder() const { return config_home + "/catchline"; }
    std::string file() const { return folder() + "/settings"; }
    // The file's bytes ("" without one).
    std::string stored() const
    {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool wait_stored(const std::string &text) const
    {
        return wait_for([&] { return stored() == text; }, 10);
    }
    // The game's stderr as lines, for a message.
    int stderr_lines()
    {
        std::string err = game_stderr();
        int n = 0;
        for (char c : err)
            n += c == '\n';
        return n;
    }
    // Closes the game with the close button and waits for it to end well.
    void close_game()
    {
        press_close_button();
        ASSERT_EQ(wait_exit(15), 0) << game_stderr();
    }
};

class SettingsFullHd : public Settings {
protected:
    SettingsFullHd() { screen_size = "1920x1080"; }
};

// F11, quit, start again: full screen. --window then opens a window and
// leaves the stored choice as it was. Back to the window with F11 in play,
// kept between frames.
TEST_F(SettingsFullHd, FullScreenIsKeptAndTheCommandLineWinsWithoutBeingKept)
{
    start_window_manager();
    open_main_menu();
    ASSERT_EQ(win_w, 1280) << "a window at first";
    xdo("key F11");
    ASSERT_TRUE(wait_window_size(1920, 1080));
    ASSERT_TRUE(wait_stored("version=1\nfullscreen=1\n")) << "kept at the menu: '" << stored() << "'";
    close_game();

    open_main_menu();
    EXPECT_TRUE(wait_window_size(1920, 1080)) << "the next start is in full screen";
    EXPECT_TRUE(wait_for([&] { return fullscreen_state(); }, 5)) << "_NET_WM_STATE_FULLSCREEN";
    close_game();

    game_args = {"--window"};
    open_main_menu();
    EXPECT_EQ(win_w, 1280) << "--window wins for this run";
    EXPECT_FALSE(fullscreen_state());
    close_game();
    EXPECT_EQ(stored(), "version=1\nfullscreen=1\n") << "and is not kept";

    game_args = {};
    open_main_menu();
    ASSERT_TRUE(wait_window_size(1920, 1080));
    menu_to_level(0);
    ASSERT_TRUE(hold_key_until("Left", [](const shot &s) { return head_left(s) > 0; }))
        << "the line runs";
    xdo("key F11");
    ASSERT_TRUE(wait_window_size(1280, 960));
    // Kept at the pause; or, where the switch took long enough for the line
    // to meet the edge, at that hit, which came first.
    focus(win);
    xdo("key p");
    EXPECT_TRUE(wait_stored("version=1\nfullscreen=0\n")) << "kept at the pause: '" << stored() << "'";
    close_game();
    EXPECT_EQ(stderr_lines(), 0) << game_stderr();
}

// One start of the game in a row of starts that share the store.
struct mute_run {
    std::vector<std::string> args;
    const char *note;  // what M says in this run; nullptr: M is not pressed
    const char *kept;  // the file after M, and after the game has closed
};

// M, quit, start again: the game starts muted, and M says SOUND ON. --mute
// mutes a run whose store says otherwise, and is not kept: neither written at
// the exit of a run without M, nor in place of the stored choice.
TEST_F(Settings, MuteIsKeptAndMuteOnTheCommandLineWinsWithoutBeingKept)
{
    const std::vector<mute_run> runs{
        {{}, "SOUND OFF", "version=1\nmute=1\n"},
        {{}, "SOUND ON", "version=1\nmute=0\n"},
        {{"--mute"}, nullptr, "version=1\nmute=0\n"},
        {{"--mute"}, "SOUND ON", "version=1\nmute=0\n"},
    };
    for (size_t i = 0; i < runs.size(); i++) {
        SCOPED_TRACE("start " + std::to_string(i + 1));
        const mute_run &run = runs[i];
        game_args = run.args;
        open_main_menu();
        ASSERT_EQ(note_width(grab()), 0) << "no note before M";
        if (run.note) {
            xdo("key m");
            int widest = 0;
            ASSERT_TRUE(wait_shot([&](const shot &s) {
                widest = std::max(widest, note_width(s));
                return note_says(s, run.note);
            }, 5)) << run.note << " on the window; the widest note seen " << widest << " pixels";
            EXPECT_TRUE(wait_stored(run.kept)) << "kept at the menu: '" << stored() << "'";
        }
        close_game();
        EXPECT_EQ(stored(), run.kept);
        EXPECT_EQ(stderr_lines(), 0) << game_stderr();
    }
}

// Frames of play after M's note shows in which nothing may be written.
const int STEPS_AFTER_M = 3;

// M in play is kept at the next pause, never inside a frame. The line creeps
// (S and L held) with the balls frozen (F, R and Z held), so no hit comes first.
TEST_F(Settings, MuteInPlayIsKeptAtThePause)
{
    open_main_menu();
    menu_to_level(0);
    xdo("keydown s keydown l keydown f keydown r keydown z");
    ASSERT_TRUE(hold_key_until("Left", [](const shot &s) { return head_left(s) > 0; }))
        << "the line runs";
    xdo("key m");
    int head = 0;
    ASSERT_TRUE(wait_shot([&](const shot &s) {
        head = head_left(s);
        return note_says(s, "SOUND OFF");
    }, 5)) << "SOUND OFF in play";
    // Counted in the game's own frames (a step of the line each), not in time.
    ASSERT_TRUE(wait_shot([&](const shot &s) { return head_left(s) <= head - STEPS_AFTER_M; }, 10))
        << "the line creeps on from column " << head;
    EXPECT_EQ(stored(), "") << "nothing written in play";
    xdo("key p");
    ASSERT_TRUE(wait_shot(paused_look, 10)) << "paused";
    EXPECT_TRUE(wait_stored("version=1\nmute=1\n")) << "kept at the pause: '" << stored() << "'";
    xdo("keyup s keyup l keyup f keyup r keyup z");
    close_game();
    EXPECT_EQ(stderr_lines(), 0) << game_stderr();
}

struct start_case {
    const char *what;
    // Readies the game's folder (config_home/catchline) and environment.
    std::function<void(const std::string &folder, std::vector<std::string> &env)> prepare;
    const char *said;   // in the one line the game says
    bool kept_at_f11;   // F11 replaces the file with a good one
};

class SettingsTrouble : public Settings, public testing::WithParamInterface<start_case> {
};

// Whatever the store holds or lacks, the game starts, says one line, plays,
// switches to full screen, and a damaged file is replaced whole at that change.
TEST_P(SettingsTrouble, TheGameStartsSaysOneLineAndPlays)
{
    const start_case &c = GetParam();
    c.prepare(folder(), game_env);
    open_main_menu();
    menu_to_level(0);
    ASSERT_TRUE(hold_key_until("Left", [](const shot &s) { return head_left(s) > 0; }))
        << "the line runs";
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
    xdo("key F11");
    ASSERT_TRUE(wait_window_size(1024, 768)) << "full screen";
    if (c.kept_at_f11)
        EXPECT_TRUE(wait_stored("version=1\nfullscreen=1\n")) << "replaced: '" << stored().substr(0, 80) << "'";
    else
        EXPECT_TRUE(wait_for([&] { return stderr_lines() == 1; }, 10)) << game_stderr();
    close_game();
    std::string err = game_stderr();
    EXPECT_EQ(stderr_lines(), 1) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsTrouble,
    testing::Values(
        start_case{"empty", [](const std::string &f, auto &) { store_in(f, ""); }, "damaged settings", true},
        start_case{"binary",
                   [](const std::string &f, auto &) { store_in(f, std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0", 12)); },
                   "damaged settings", true},
        start_case{"unknown_version", [](const std::string &f, auto &) { store_in(f, "version=9\nfullscreen=0\n"); },
                   "damaged settings", true},
        start_case{"huge_line",
                   [](const std::string &f, auto &) { store_in(f, "version=1\nfullscreen=" + std::string(1 << 20, '0')); },
                   "damaged settings", true},
        // The game's folder cannot be made where a file stands, even for root,
        // whom a read-only folder does not stop.
        start_case{"unwritable_folder", [](const std::string &f, auto &) { std::ofstream(f) << "not a folder"; },
                   "cannot keep the settings", false},
        start_case{"no_home", [](const std::string &, auto &env) { env = {"HOME", "XDG_CONFIG_HOME"}; },
                   "settings are not kept", false}),
    [](const testing::TestParamInfo<start_case> &info) { return std::string(info.param.what); });

// A read-only folder, where permissions bind (not for root): the stored
// choice still applies, and the first change costs one line.
TEST_F(Settings, AReadOnlyFolderIsReadAndSaidOnceAtAChange)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes in a read-only folder; the unwritable_folder case stands for it";
    store_in(folder(), "version=1\nfullscreen=1\n");
    ASSERT_EQ(chmod(folder().c_str(), 0555), 0);
    open_main_menu();
    EXPECT_TRUE(wait_window_size(1024, 768)) << "the stored full screen";
    xdo("key F11");
    EXPECT_TRUE(wait_window_size(640, 480));
    xdo("key F11");
    EXPECT_TRUE(wait_window_size(1024, 768));
    close_game();
    chmod(folder().c_str(), 0700);
    EXPECT_EQ(stderr_lines(), 1) << game_stderr();
    EXPECT_NE(game_stderr().find("cannot keep the settings"), std::string::npos) << game_stderr();
    EXPECT_EQ(stored(), "version=1\nfullscreen=1\n");
}

}  // namespace
