// The three difficulties, EASY, NORMAL and HARD: how many balls a field holds
// (the green one among them) and how long a frame of play waits. Play takes
// them from here, and a replay's counts are checked against them.
#ifndef DIFFICULTY_H
#define DIFFICULTY_H

const int DIFFICULTY_COUNT = 3;
const int FIELD_BALLS[DIFFICULTY_COUNT] = {10, 15, 20};
const int FRAME_WAIT_MS[DIFFICULTY_COUNT] = {20, 10, 2};

#endif
