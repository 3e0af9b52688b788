// The stored settings' text: what is read, what is refused as damaged and why,
// and what is written.
#include <gtest/gtest.h>

#include <string>

#include "keep/settings.h"

namespace {

const int U = SETTING_UNSET;

struct text_case {
    std::string text;
    int fullscreen, mute;  // read, or both unset when refused
    const char *problem;   // part of the reason for a refused text; "" when read
};

TEST(Settings, StoredTextIsReadOrRefusedWithAReason)
{
    const text_case cases[] = {
        {"version=1\nfullscreen=1\nmute=0\n", 1, 0, ""},
        {"version=1\nmute=1\nfullscreen=0\n", 0, 1, ""},
        {"version=1\n", U, U, ""},
        {"version=1\nfullscreen=1", 1, U, ""},
        {"version=1\r\nmute=1\r\n", U, 1, ""},
        {"", U, U, "empty"},
        {"\n", U, U, "version line"},
        {std::string("version=1\nfullscreen=1\0\n", 24), U, U, "not text"},
        {"version=1\nmute=\xff\n", U, U, "not text"},
        {"\x89PNG\r\n\x1a\n", U, U, "not text"},
        {"version=2\nfullscreen=1\n", U, U, "version is not 1"},
        {"version=\nfullscreen=1\n", U, U, "version is not 1"},
        {"version=01\n", U, U, "version is not 1"},
        {"fullscreen=1\nversion=1\n", U, U, "version line"},
        {"# settings\nversion=1\n", U, U, "version line"},
        {"version=1\nfullscreen=1\n" + std::string(65, 'x') + "\n", U, U, "line 3 is longer than 64"},
        {"version=1\nmute=" + std::string(60, '1') + "\n", U, U, "line 2 is longer than 64"},
        {"version=1\n" + std::string(2000, 'a'), U, U, "longer than 1024 bytes"},
        {"version=1\nfullscreen\n", U, U, "line 2 is not key=value"},
        {"version=1\n=1\n", U, U, "line 2 is not key=value"},
        {"version=1\n\nmute=1\n", U, U, "line 2 is not key=value"},
        {"version=1\nvolume=3\n", U, U, "line 2 has an unknown key"},
        {"version=1\nFullscreen=1\n", U, U, "unknown key"},
        {"version=1\nfullscreen = 1\n", U, U, "unknown key"},
        {"version=1\nfullscreen=yes\n", U, U, "line 2 has a value other than 0 or 1"},
        {"version=1\nmute=2\n", U, U, "other than 0 or 1"},
        {"version=1\nmute=1\nfullscreen=1\nmute=0\n", U, U, "line 4 repeats a key"},
        {"version=1\nfullscreen=1\n%s%n\n", U, U, "line 3 is not key=value"},
    };
    for (const text_case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 80)));
        settings s;
        s.value[SET_MUTE] = SETTING_ON;
        std::string reason = "left over";
        bool read = parse_settings(c.text, s, reason);
        EXPECT_EQ(read, c.problem[0] == '\0');
        EXPECT_EQ(s.value[SET_FULLSCREEN], c.fullscreen);
        EXPECT_EQ(s.value[SET_MUTE], c.mute);
        if (read)
            EXPECT_EQ(reason, "");
        else
            EXPECT_NE(reason.find(c.problem), std::string::npos) << reason;
    }
}

// What is written reads back the same, and a value nobody set is left out, so
// a store that only ever kept the mute (a web page) says nothing of full screen.
TEST(Settings, WrittenTextReadsBackTheSame)
{
    const struct {
        int fullscreen, mute;
        const char *text;
    } cases[] = {
        {U, U, "version=1\n"},
        {1, U, "version=1\nfullscreen=1\n"},
        {U, 0, "version=1\nmute=0\n"},
        {0, 1, "version=1\nfullscreen=0\nmute=1\n"},
    };
    for (const auto &c : cases) {
        settings s;
        s.value[SET_FULLSCREEN] = c.fullscreen;
        s.value[SET_MUTE] = c.mute;
        std::string text = format_settings(s);
        EXPECT_EQ(text, c.text);
        settings back;
        std::string reason;
        ASSERT_TRUE(parse_settings(text, back, reason)) << reason;
        EXPECT_EQ(back.value[SET_FULLSCREEN], c.fullscreen);
        EXPECT_EQ(back.value[SET_MUTE], c.mute);
    }
}

// The command line's choices win over the stored ones, one by one.
TEST(Settings, AChoiceMadeOverridesOnlyItsOwnValue)
{
    settings stored;
    stored.value[SET_FULLSCREEN] = SETTING_ON;
    stored.value[SET_MUTE] = SETTING_ON;
    settings asked;
    asked.value[SET_FULLSCREEN] = SETTING_OFF;
    settings run = overlay(stored, asked);
    EXPECT_EQ(run.value[SET_FULLSCREEN], SETTING_OFF);
    EXPECT_EQ(run.value[SET_MUTE], SETTING_ON);
    EXPECT_EQ(overlay(asked, settings()).value[SET_FULLSCREEN], SETTING_OFF) << "nothing asked changes nothing";
}

}  // namespace
