// The command line: how the window starts, help, version and mistakes.
#include <gtest/gtest.h>

#include <vector>

#include "program/options.h"

namespace {

struct options_case {
    std::vector<const char *> args;
    int answer;
    int scale;
    int fullscreen;  // what the command line chose for this run, unset without --fullscreen or --window
    const char *problem;  // part of the message for BAD_OPTION
    int muted = SETTING_UNSET;  // what the command line chose for the sound: on with --mute
};

TEST(Options, CommandLinesAreReadAsADesktopProgramsAre)
{
    const options_case cases[] = {
        // Without --fullscreen or --window the stored choice holds.
        {{}, RUN_GAME, 0, SETTING_UNSET, ""},
        {{"--scale", "3"}, RUN_GAME, 3, SETTING_UNSET, ""},
        {{"--scale=8"}, RUN_GAME, 8, SETTING_UNSET, ""},
        {{"--scale", "1", "--fullscreen"}, RUN_GAME, 1, 1, ""},
        {{"--fullscreen", "--window"}, RUN_GAME, 0, 0, ""},
        {{"--window", "--fullscreen"}, RUN_GAME, 0, 1, ""},
        {{"--help"}, SHOW_HELP, 0, 0, ""},
        {{"-h"}, SHOW_HELP, 0, 0, ""},
        {{"--version"}, SHOW_VERSION, 0, 0, ""},
        // --help and --version go alone: other words beside them are an error,
        // and which error does not depend on the order.
        {{"--scale", "2", "-h"}, BAD_OPTION, 0, 0, "'-h' goes alone"},
        {{"--help", "--fullscreen"}, BAD_OPTION, 0, 0, "'--help' goes alone"},
        {{"--help", "--version"}, BAD_OPTION, 0, 0, "'--version' goes alone"},
        {{"--help", "extra"}, BAD_OPTION, 0, 0, "unknown option 'extra'"},
        {{"extra", "--help"}, BAD_OPTION, 0, 0, "unknown option 'extra'"},
        {{"--version", "--bogus"}, BAD_OPTION, 0, 0, "unknown option '--bogus'"},
        {{"--bogus", "--version"}, BAD_OPTION, 0, 0, "unknown option '--bogus'"},
        {{"--scale", "0", "--help"}, BAD_OPTION, 0, 0, "bad value '0'"},
        {{"--help", "--scale", "0"}, BAD_OPTION, 0, 0, "bad value '0'"},
        {{"--help", "--scale"}, BAD_OPTION, 0, 0, "needs a value"},
        {{"--scale", "0"}, BAD_OPTION, 0, 0, "'0'"},
        {{"--scale", "9"}, BAD_OPTION, 0, 0, "'9'"},
        {{"--scale", "12"}, BAD_OPTION, 0, 0, "'12'"},
        {{"--scale", "-1"}, BAD_OPTION, 0, 0, "'-1'"},
        {{"--scale", ""}, BAD_OPTION, 0, 0, "''"},
        {{"--scale"}, BAD_OPTION, 0, 0, "needs a value"},
        {{"--scale="}, BAD_OPTION, 0, 0, "''"},
        {{"--full"}, BAD_OPTION, 0, 0, "unknown option '--full'"},
        {{"level3"}, BAD_OPTION, 0, 0, "unknown option 'level3'"},
        {{"--scale", "2\n"}, BAD_OPTION, 0, 0, "bad value '2\\n'"},
        {{"--scale=\xff"}, BAD_OPTION, 0, 0, "bad value '\\xff'"},
        {{"--fullscreen", "--bogus", "--help"}, BAD_OPTION, 0, 1, "'--bogus'"},
        {{"--mute"}, RUN_GAME, 0, SETTING_UNSET, "", SETTING_ON},
        {{"--scale", "2", "--mute", "--fullscreen"}, RUN_GAME, 2, 1, "", SETTING_ON},
        {{"--mute", "--mute"}, RUN_GAME, 0, SETTING_UNSET, "", SETTING_ON},
        {{"--mute", "--help"}, BAD_OPTION, 0, 0, "'--help' goes alone"},
        {{"--mute=1"}, BAD_OPTION, 0, 0, "unknown option '--mute=1'"},
        {{"--muted"}, BAD_OPTION, 0, 0, "unknown option '--muted'"},
        // A replay to check goes alone; one to watch takes the window's options.
        {{"--check-replay", "a.replay"}, CHECK_REPLAY, 0, 0, ""},
        {{"--check-replay"}, BAD_OPTION, 0, 0, "option '--check-replay' needs a file"},
        {{"--check-replay", "a.replay", "--scale", "2"}, BAD_OPTION, 0, 0, "'--check-replay' goes alone"},
        {{"--replay", "a.replay"}, WATCH_REPLAY, 0, SETTING_UNSET, ""},
        {{"--scale", "2", "--replay", "a.replay", "--fullscreen"}, WATCH_REPLAY, 2, 1, ""},
        {{"--replay"}, BAD_OPTION, 0, 0, "option '--replay' needs a file"},
        {{"--replay", "a.replay", "--replay", "b.replay"}, BAD_OPTION, 0, 0, "'--replay' goes once"},
        {{"--replay", "a.replay", "--help"}, BAD_OPTION, 0, 0, "'--help' goes alone"},
        {{"--replay", "a.replay", "--check-replay", "b.replay"}, BAD_OPTION, 0, 0, "'--check-replay' goes alone"},
    };
    for (const options_case &c : cases) {
        std::vector<const char *> argv{"catchline"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string trace;
        for (const char *a : c.args)
            trace += std::string(a) + " ";
        SCOPED_TRACE(trace);
        display_options o{5, 5};
        settings asked;
        asked.value[SET_MUTE] = SETTING_ON;
        std::string problem;
        std::string file;
        int answer = read_options(static_cast<int>(argv.size()), argv.data(), o, asked, problem, file);
        EXPECT_EQ(answer, c.answer);
        if (answer == RUN_GAME || answer == WATCH_REPLAY) {
            EXPECT_EQ(o.scale, c.scale);
            EXPECT_EQ(asked.value[SET_FULLSCREEN], c.fullscreen);
            EXPECT_EQ(asked.value[SET_MUTE], c.muted) << "only --mute mutes this run, and nothing unmutes it";
        }
        if (answer == CHECK_REPLAY || answer == WATCH_REPLAY) {
            EXPECT_EQ(file, "a.replay");
        }
        if (c.answer == BAD_OPTION) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

// The usage names -h, and --help every control, the pause keys and M included.
TEST(Options, TheHelpNamesEveryWayToAskAndEveryControl)
{
    std::string usage = USAGE;
    for (const char *word : {"--scale N", "--fullscreen", "--window", "--mute", "--help", " -h", "--version"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    std::string help = HELP_TEXT;
    for (const char *word : {" -h", "mouse", "arrow keys", "Escape", "Enter", "P, Pause", "F11", "Alt+Enter",
                             "level code", "--mute", "  M "})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

// A pad's buttons are named by their place and by each maker's letters.
TEST(Options, TheHelpNamesAPadsButtonsByPlaceAndLetter)
{
    std::string help = HELP_TEXT;
    for (const char *word : {"bottom face button", "right face button", "Cross", "Circle", "Options", "Start",
                             "Back", "(Nintendo)", "triggers do nothing"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace
