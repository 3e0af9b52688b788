// What a failure at start-up tells the player: one line naming what failed,
// with Allegro's reason when it gave one.
#include <gtest/gtest.h>

#include "program/startup.h"

namespace {

TEST(Startup, AFailureIsOneLineWithTheReasonWhenThereIsOne)
{
    struct {
        const char *what, *reason, *line;
    } cases[] = {
        {"cannot open the game's window", "Unable to set video mode",
         "catchline: cannot open the game's window: Unable to set video mode"},
        {"cannot start Allegro (is there a display?)", "", "catchline: cannot start Allegro (is there a display?)"},
        {"cannot install the timer driver", nullptr, "catchline: cannot install the timer driver"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(startup_failure_line(c.what, c.reason), c.line);
}

// A --scale too large for the desktop gives way to the largest that fits it,
// said in one line; a scale that fits, or none asked, is kept without a word.
TEST(Startup, AScaleTooLargeForTheDesktopGivesWay)
{
    const struct {
        int asked, w, h, opened;
        const char *line;
    } cases[] = {
        {3, 1920, 1080, 2, "catchline: --scale 3 does not fit the 1920x1080 desktop; using --scale 2"},
        {8, 1024, 768, 1, "catchline: --scale 8 does not fit the 1024x768 desktop; using --scale 1"},
        {2, 1280, 959, 1, "catchline: --scale 2 does not fit the 1280x959 desktop; using --scale 1"},
        {2, 1280, 960, 2, ""},
        {2, 1920, 1080, 2, ""},
        {1, 320, 200, 1, ""},
        {8, 5120, 3840, 8, ""},
        {0, 1024, 768, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.asked) + " on " + std::to_string(c.w) + "x" + std::to_string(c.h));
        std::string line;
        EXPECT_EQ(fitted_scale(c.asked, c.w, c.h, line), c.opened);
        EXPECT_EQ(line, c.line);
    }
}

}  // namespace
