// Fields laid out in advance for the tests that need a catch, a hit or a
// cleared level where they expect it: the preloaded fixedfield.cpp hands the
// game these results of rand after each srand (a game's start).
#ifndef FIELDS_H
#define FIELDS_H

#include <string>
#include <vector>

// rand's results for one field at EASY (10 balls, the first green), each ball
// given as {x, y, radius}: its y, x and radius in the order the field draws them.
std::string field(const std::vector<std::vector<int>> &balls);

// One blue ball right above the start, the rest along the bottom, the green
// one in the corner: the line going up takes that ball and runs into the top edge.
std::string one_catch_then_the_edge();

// The nine blue balls in a zigzag the line going up passes through, each
// within reach of column 320, none touching another: a cleared level.
std::string nine_in_a_column();

// The preloaded fields' library: CATCHLINE_FIELD_LIB, or next to the test binary.
std::string field_library();

#endif
