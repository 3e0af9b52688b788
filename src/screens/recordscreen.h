// The records screen: one difficulty's table at a time on the window, the
// picture under it left as the main menu drew it.
#ifndef RECORDSCREEN_H
#define RECORDSCREEN_H

#include <string>
#include <vector>

// What the screen shows for difficulty 0 to 2: its table and how to move on.
std::vector<std::string> records_screen_lines(int difficulty);

// One look at the keys: Left and Right (a pad's d-pad or stick) turn to the
// difficulty before or after, round. Returns 1 once Escape (a pad's B or
// Back) is held or the game is asked to end.
int records_step(int &difficulty);

#endif
