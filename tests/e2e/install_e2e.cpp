// The installed game, started through its launcher from a folder without art.
#include <cstdlib>

#include "harness.h"

namespace {

class Installed : public GameWindow {};

TEST_F(Installed, StartsFromAnyFolderAndQuits)
{
    const char *launcher = std::getenv("CATCHLINE_LAUNCHER");
    if (!launcher)
        GTEST_SKIP() << "run by the install test, which sets CATCHLINE_LAUNCHER";
    launch_program(launcher, "/");
    ASSERT_TRUE(find_window()) << game_stderr();
    ASSERT_TRUE(wait_quadrant("art/menu.bmp", 0, 0)) << "main menu from the installed art";
    press_close_button();
    EXPECT_EQ(wait_exit(5), 0);
}

}  // namespace
