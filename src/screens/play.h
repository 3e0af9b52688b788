// The stages play_game strings together. Each stage is a function a test can
// call once.
#ifndef PLAY_H
#define PLAY_H

#include <allegro.h>

#include <string>
#include <vector>

#include "screens/game.h"

// How a whole frame ends. FRAME_PAUSED: P, Pause or a pad's Start was
// pressed, the window is in the background, or a pad was pulled out; no frame
// ran, and the same frame comes once a direction resumes the game. The
// directions held as P, Pause or Start came, or as the pad went, are noted
// in held_at_pause; with the window in the background none are (Allegro has
// let go of every key).
enum { FRAME_ON, FRAME_HIT, FRAME_CLEARED, FRAME_QUIT, FRAME_PAUSED };

// The picture of a level 1 to 15 (the caller owns it); null for any other number.
BITMAP *levpic(int level);

// Seeds the random stream from the clock, then prepares the game.
void start_game(game &g, int difficulty, BITMAP *out);

// Creates the back buffer, loads the font, takes the colours and sizes the
// field for difficulty 0, 1 or 2; the game is drawn into out. The random
// stream is left as it is: a replay sets it to where its try began.
void prepare_game(game &g, int difficulty, BITMAP *out);

// The digest of level's picture file, as a replay knows its level by; 0 when
// it cannot be read.
uint64_t level_digest(int level);

// New field, line head home going up, fresh picture of glolevel, and the first
// drawing into the picture with the balls, the green start pixel and the level code.
void start_level(game &g);

// 1 while the player asks to leave the game (Escape, B, Back) or the game is
// asked to end.
int leaving_game();

// 1 once a direction (an arrow key, a pad's d-pad or stick) or back (Escape,
// a pad's B or Back) is held, or the window is closed.
int start_keys_held();

// The level's first drawing into the game's picture: the level picture, the
// balls, the green start pixel and the level code, as a start wait shows it.
void draw_level_start(game &g);

// Wall pass, pair pass, and the update pass unless the freeze keys are held.
void motion_pass(game &g);

// Trail pixel into the level picture, picture and active balls into the back
// buffer, back buffer into the game's picture. After the first frame of a level
// only what can have changed is drawn again, so nothing else may draw into the
// picture between two frames (start_level starts afresh).
void compose_frame(game &g);

// One frame: Escape test (or the game asked to end), the pause test, M (the
// sound off or on), steering, motion, composition, the window updated if a refresh is due, and the
// frame's delay (the same whether or not the window was updated).
int play_frame(game &g);

// The frame of play itself, from the keys the frame reads (frameinput.h):
// steering, motion, composition, the window updated if a refresh is due, and
// the frame's delay; the keys recorded on the tape unless a replay plays.
// Returns FRAME_ON, FRAME_HIT or FRAME_CLEARED.
int frame_of_play(game &g);

// 1 once a paused game may go on: a direction held that was not held as the
// pause began (one held then counts again once let go), or back held, or the
// game asked to end. Called at every look while paused.
int pause_over(game &g);

// What a level's start wait shows of the records: the time of the clear just
// made (with NEW RECORD when it beat the best), then this level's own record
// once it has been tried at this difficulty. The clear is shown once.
std::vector<std::string> start_wait_lines(game &g);

// A try begins as the start wait ends, unless the player is leaving.
void begin_try(game &g);

// Folds the try being played, if one is, into the records: its game time (its
// frames times the frame's wait), the balls it collected, whether it cleared
// (ended is END_HIT, END_CLEARED or END_LEFT); and hands its replay (and a
// whole run's, so far) to the keep room.
void end_try(game &g, int ended);

// The blue balls collected so far in this try.
int balls_collected(const game &g);

// What the winner screen shows of the records: the last level's clear, and for
// a whole run from level 1 its time and place among the kept runs (folded in here, once).
std::vector<std::string> winner_lines(game &g);

// Draws the winner screen into the picture.
void draw_winner(game &g);

// 1 once the winner screen is done: Enter held without Alt (Alt+Enter switches
// full screen) or a pad's A or Start, or the game asked to end.
int winner_over();

// How a try ends with its last frame's outcome: END_HIT, END_CLEARED, or
// END_LEFT (FRAME_QUIT, or a replay's keys run out).
int try_end(int outcome);

// Releases the font, the back buffer, the level picture and the field.
void end_game(game &g);

#endif
