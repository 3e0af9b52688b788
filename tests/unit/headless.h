// Shared fixtures of the headless tests.
#ifndef HEADLESS_H
#define HEADLESS_H

#include <allegro.h>

#include "display/display.h"

#include <cstring>
#include <vector>

// Releases every key and the mouse buttons, clears the close flag.
void release_input();

// Fills the whole game picture with one pixel value.
void fill_picture(int value);

// Number of pixels of value v in rows y0..y1 (inclusive) of bmp.
int count_in_rows(BITMAP *bmp, int y0, int y1, int v);

// The rand the game calls in this test binary: a private generator, plus a queue
// of scripted results that are returned first.
void script_rand(const std::vector<int> &results);
long rand_calls();     // results handed out since the last reset_rand_calls
void reset_rand_calls();
int srand_calls();
// On: past the scripted results, rand is the C library's own (still counted),
// which every srand seeds too; off, the private generator again.
void rand_from_c_library(bool on);

// From now on the wall clock (CLOCK_REALTIME) reads the given seconds ahead, for
// the game's code and the C library's calls alike; the monotonic clock stays.
void shift_wall_clock(long seconds);

// Every rest(ms) the game asked for since the last reset_rests; none really waits.
const std::vector<unsigned> &rests();
void reset_rests();

#endif
