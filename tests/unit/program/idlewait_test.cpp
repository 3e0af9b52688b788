// The idle pause between two polls of a waiting loop.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "headless.h"
#include "program/idlewait.h"

namespace {

// The wall clock set back by an hour while the game waits (a time sync, the
// player fixing the clock) must not stretch the 50 ms pause: it runs on the
// monotonic clock. Seen here as every wall-clock reading an hour ahead of the
// clock the kernel waits on; a pause on the wall clock would then last an hour.
TEST(IdlePause, AWallClockSetBackDoesNotStretchIt)
{
    // Signals and input of earlier tests may have left wake-ups behind.
    sleep_until_input();
    shift_wall_clock(3600);
    std::future<void> pause = std::async(std::launch::async, sleep_until_input);
    bool ended = pause.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    shift_wall_clock(0);
    if (!ended)
        wake_idle();
    EXPECT_TRUE(ended) << "the pause waits for the wall clock";
}

}  // namespace
