// The store between runs: the stored choices and the command line at start,
// damage and a store that cannot be had said in one line, a change written
// only when keep_settings comes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "keep/settingstore.h"
#include "tempconfig.h"

namespace {

namespace fs = std::filesystem;

// Lines a piece of stderr holds.
int lines_in(const std::string &err)
{
    int n = 0;
    for (char c : err)
        n += c == '\n';
    return n;
}

void store_text(const temp_config &config, const std::string &text)
{
    fs::create_directories(config.file.parent_path());
    std::ofstream(config.file, std::ios::binary) << text;
}

settings choose(int fullscreen, int mute)
{
    settings s;
    s.value[SET_FULLSCREEN] = fullscreen;
    s.value[SET_MUTE] = mute;
    return s;
}

// Starts the store, returns what the run does and puts what it said in err.
settings start(const settings &asked, std::string &err)
{
    testing::internal::CaptureStderr();
    settings run = start_settings(asked);
    err = testing::internal::GetCapturedStderr();
    return run;
}

// keep_settings, with what it said in err.
void keep(std::string &err)
{
    testing::internal::CaptureStderr();
    keep_settings();
    err = testing::internal::GetCapturedStderr();
}

// The stored choices apply, the command line wins for the run and is never
// written: a later change writes the stored choice beside it, not the run's.
TEST(Store, CommandLineWinsForTheRunAndIsNotKept)
{
    temp_config config;
    store_text(config, "version=1\nfullscreen=1\n");
    std::string err;
    settings run = start(settings(), err);
    EXPECT_EQ(run.value[SET_FULLSCREEN], SETTING_ON);
    EXPECT_EQ(run.value[SET_MUTE], SETTING_UNSET);
    EXPECT_EQ(err, "");
    run = start(choose(SETTING_OFF, SETTING_UNSET), err);
    EXPECT_EQ(run.value[SET_FULLSCREEN], SETTING_OFF) << "--window";
    keep(err);
    EXPECT_EQ(config.contents(), "version=1\nfullscreen=1\n") << "nothing noted, nothing written";
    note_mute(1);
    EXPECT_EQ(config.contents(), "version=1\nfullscreen=1\n") << "noted, not written yet";
    keep(err);
    EXPECT_EQ(config.contents(), "version=1\nfullscreen=1\nmute=1\n");
    EXPECT_EQ(err, "");
    note_fullscreen(0);
    note_fullscreen(1);
    fs::remove(config.file);
    keep(err);
    EXPECT_FALSE(fs::exists(config.file)) << "switched there and back: nothing to write";
}

// Damaged or unreadable settings cost one line naming the file, are ignored,
// and are replaced whole at the next change.
TEST(Store, DamagedSettingsAreSaidOnceIgnoredAndReplaced)
{
    const struct {
        const char *what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10)},
        {"another version", "version=7\nfullscreen=1\n"},
        {"a huge line", "version=1\nfullscreen=1" + std::string(100000, '1') + "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        temp_config config;
        store_text(config, c.text);
        std::string err;
        settings run = start(choose(SETTING_UNSET, SETTING_ON), err);
        EXPECT_EQ(run.value[SET_FULLSCREEN], SETTING_UNSET);
        EXPECT_EQ(run.value[SET_MUTE], SETTING_ON);
        EXPECT_EQ(lines_in(err), 1) << err;
        EXPECT_NE(err.find("damaged settings in '" + config.file.string() + "'"), std::string::npos) << err;
        note_fullscreen(1);
        keep(err);
        EXPECT_EQ(err, "");
        EXPECT_EQ(config.contents(), "version=1\nfullscreen=1\n");
    }
}

// Where the folder cannot be written, the first failed write says so in one
// line and the later ones say nothing; the game goes on.
TEST(Store, AnUnwritableFolderIsSaidOnce)
{
    temp_config config;
    fs::create_directories(config.home);
    // Even for root: the game's folder cannot be made where a file stands.
    std::ofstream(config.home / "catchline") << "not a folder";
    std::string err;
    start(settings(), err);
    EXPECT_EQ(err, "") << "nothing stored is no damage";
    note_fullscreen(1);
    keep(err);
    EXPECT_EQ(lines_in(err), 1) << err;
    EXPECT_NE(err.find("cannot keep the settings"), std::string::npos) << err;
    note_mute(1);
    keep(err);
    EXPECT_EQ(err, "");
}

// Without HOME nor XDG_CONFIG_HOME, one line at start, and nothing is written anywhere.
TEST(Store, WithoutAHomeTheStoreIsSaidMissingOnce)
{
    temp_config config;
    env_var xdg("XDG_CONFIG_HOME", nullptr);
    env_var home("HOME", nullptr);
    std::string err;
    settings run = start(choose(SETTING_ON, SETTING_UNSET), err);
    EXPECT_EQ(run.value[SET_FULLSCREEN], SETTING_ON);
    EXPECT_EQ(lines_in(err), 1) << err;
    EXPECT_NE(err.find("settings are not kept"), std::string::npos) << err;
    note_fullscreen(0);
    keep(err);
    EXPECT_EQ(err, "");
}

}  // namespace
