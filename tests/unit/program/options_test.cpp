// The command line: how the window starts, help, version and mistakes.
#include <gtest/gtest.h>

#include <vector>

#include "program/options.h"

namespace {

struct options_case {
    std::vector<const char *> args;
    int answer;
    int scale, fullscreen;
    const char *problem;  // part of the message for BAD_OPTION
};

TEST(Options, CommandLinesAreReadAsADesktopProgramsAre)
{
    const options_case cases[] = {
        {{}, RUN_GAME, 0, 0, ""},
        {{"--scale", "3"}, RUN_GAME, 3, 0, ""},
        {{"--scale=8"}, RUN_GAME, 8, 0, ""},
        {{"--scale", "1", "--fullscreen"}, RUN_GAME, 1, 1, ""},
        {{"--fullscreen", "--window"}, RUN_GAME, 0, 0, ""},
        {{"--window", "--fullscreen"}, RUN_GAME, 0, 1, ""},
        {{"--help"}, SHOW_HELP, 0, 0, ""},
        {{"--scale", "2", "-h"}, SHOW_HELP, 2, 0, ""},
        {{"--version"}, SHOW_VERSION, 0, 0, ""},
        {{"--scale", "0"}, BAD_OPTION, 0, 0, "'0'"},
        {{"--scale", "9"}, BAD_OPTION, 0, 0, "'9'"},
        {{"--scale", "12"}, BAD_OPTION, 0, 0, "'12'"},
        {{"--scale", "-1"}, BAD_OPTION, 0, 0, "'-1'"},
        {{"--scale", ""}, BAD_OPTION, 0, 0, "''"},
        {{"--scale"}, BAD_OPTION, 0, 0, "needs a value"},
        {{"--scale="}, BAD_OPTION, 0, 0, "''"},
        {{"--full"}, BAD_OPTION, 0, 0, "unknown option '--full'"},
        {{"level3"}, BAD_OPTION, 0, 0, "unknown option 'level3'"},
        {{"--fullscreen", "--bogus", "--help"}, BAD_OPTION, 0, 1, "'--bogus'"},
    };
    for (const options_case &c : cases) {
        std::vector<const char *> argv{"catchline"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string trace;
        for (const char *a : c.args)
            trace += std::string(a) + " ";
        SCOPED_TRACE(trace);
        display_options o{5, 5};
        std::string problem;
        int answer = read_options(static_cast<int>(argv.size()), argv.data(), o, problem);
        EXPECT_EQ(answer, c.answer);
        if (answer == RUN_GAME) {
            EXPECT_EQ(o.scale, c.scale);
            EXPECT_EQ(o.fullscreen, c.fullscreen);
        }
        if (c.answer == BAD_OPTION) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

}  // namespace
