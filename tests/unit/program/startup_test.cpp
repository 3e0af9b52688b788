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

}  // namespace
