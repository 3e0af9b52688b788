// The records screen: one difficulty's table at a time on the window, the
// picture under it left as the main menu drew it, and the replays of its best
// clears and runs to watch.
#ifndef RECORDSCREEN_H
#define RECORDSCREEN_H

#include <string>
#include <vector>

// What the screen stands at: a difficulty's table, and in it a level (rows 0
// to 14) or one of its best runs (rows 15 on), whose replay Enter watches.
struct records_choice {
    int difficulty = 0;
    int row = 0;
    std::string note;  // said in place of the keys' line until the next key
};

// What the screen shows: the table of the difficulty and how to move on, with
// the level or run chosen.
std::vector<std::string> records_screen_lines(const records_choice &c);

// What the screen does at the keys: none; leave it (Escape, a pad's B or Back,
// or the game asked to end); or watch the replay of the chosen row (Enter, a
// pad's A).
enum { RECORDS_STAY, RECORDS_LEAVE, RECORDS_WATCH };

// One look at the keys: Left and Right (a pad's d-pad or stick) turn to the
// difficulty before or after, round; Up and Down choose a level or a run.
int records_step(records_choice &c);

// The name of the kept replay of the chosen row: its level's best clear or
// the run; "" when the records hold none.
std::string chosen_replay_name(const records_choice &c);

#endif
