// Monkey test: seeded random pointer moves, clicks and key presses on the real
// game for a while (CATCHLINE_MONKEY_SECONDS, default 60). The game must stay
// alive, keep drawing, and still quit cleanly through the close button.
// Replay a failure with CATCHLINE_MONKEY_SEED set to the seed it printed.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "harness.h"

namespace {

bool in_quit_button(int x, int y)
{
    // The main menu's QUIT hotspot (with a margin): a click there would end the
    // game on purpose, so the monkey's pointer never goes there.
    return x >= 420 && x <= 617 && y >= 8 && y <= 110;
}

class Monkey : public GameWindow {};

TEST_F(Monkey, RandomInputForAWhile)
{
    const char *s = std::getenv("CATCHLINE_MONKEY_SEED");
    unsigned seed = s ? static_cast<unsigned>(std::strtoul(s, nullptr, 10))
                      : static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
    const char *d = std::getenv("CATCHLINE_MONKEY_SECONDS");
    int seconds = d ? std::atoi(d) : 60;
    std::cout << "monkey seed " << seed << ", " << seconds << " s" << std::endl;
    SCOPED_TRACE("CATCHLINE_MONKEY_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);

    open_main_menu();
    // Arrows and Escape come up more often than the rest: they are what moves
    // the game from screen to screen.
    const char *keys[] = {"Up", "Down", "Left", "Right", "Up", "Down", "Left", "Right", "Escape", "Escape",
                          "Escape", "Return", "a", "e", "f", "g", "h", "k", "m", "n", "r", "s", "l", "t", "u",
                          "v", "z", "q", "x", "w"};
    const int nkeys = sizeof keys / sizeof keys[0];
    // PLAY and HELP of the main menu, the three difficulty buttons.
    const int buttons[5][2] = {{95, 160}, {195, 375}, {101, 207}, {308, 310}, {507, 382}};
    shot last = grab();
    int changes = 0;
    long actions = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        int hold = 20 + static_cast<int>(rng() % 181);
        int what = static_cast<int>(rng() % 10);
        if (what < 3) {
            int x, y;
            do {
                // Half the moves aim near a button of either menu, so the monkey
                // gets past the menus often enough.
                if (rng() % 2) {
                    const int *b = buttons[rng() % 5];
                    x = b[0] + static_cast<int>(rng() % 61) - 30;
                    y = b[1] + static_cast<int>(rng() % 41) - 20;
                } else {
                    x = static_cast<int>(rng() % 640);
                    y = static_cast<int>(rng() % 480);
                }
            } while (in_quit_button(x, y));
            xdo("mousemove " + std::to_string(x) + " " + std::to_string(y));
        } else if (what < 5) {
            xdo("mousedown 1");
            std::this_thread::sleep_for(std::chrono::milliseconds(hold));
            // What a held button shows counts as drawing too.
            shot held = grab();
            changes += differing(held, last) > 0;
            last = held;
            xdo("mouseup 1");
        } else {
            std::string k = keys[rng() % nkeys];
            // Enter on the main menu could choose a framed QUIT and end the
            // game, as a click on it would: the monkey moves the frame instead.
            if (k == "Return" && match(grab(), root + "/" + MAIN_SHEET, 0, 0) > 0.9)
                k = "Down";
            xdo("keydown " + k);
            std::this_thread::sleep_for(std::chrono::milliseconds(hold));
            xdo("keyup " + k);
        }
        actions++;
        ASSERT_TRUE(alive()) << "after " << actions << " actions, status " << wait_exit(0) << ": " << game_stderr();
        shot now = grab();
        changes += differing(now, last) > 0;
        last = now;
    }
    std::cout << actions << " actions, the window changed after " << changes << " of them" << std::endl;
    EXPECT_GE(changes, 3) << "the game keeps drawing";
    press_close_button();
    EXPECT_EQ(wait_exit(3), 0);
}

}  // namespace
