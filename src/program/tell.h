// Telling the player why the game cannot go on.
#ifndef TELL_H
#define TELL_H

#include <string>

// One line to the player on stderr, and where there is no console, in a box.
void tell_player(const std::string &line);

#endif
