// The screens of the game and the level the next game starts at.
#ifndef GAMEPLAY_H
#define GAMEPLAY_H

// What the main menu returns.
enum { CHOICE_PLAY = 0, CHOICE_HELP = 1, CHOICE_QUIT = 2, CHOICE_RECORDS = 3 };

// Difficulty menu left with Escape: no game.
enum { NO_GAME = -1 };

// The level, 1 to 15, at which the next game begins.
extern int glolevel;

// Every screen returns at once, its art not loaded, when the game has been asked
// to end (close button, signal) before it starts.

// Shows the main menu until a hotspot is chosen; quit when the game is asked to end.
int mainmenu();

// Shows the difficulty menu and reads level codes; returns 0, 1, 2 or NO_GAME.
int difimenu();

// Shows the rules until Escape is held.
void help();

// Shows the records, a difficulty's table at a time, until Escape is held.
void records_screen();

// Plays one game at the given difficulty; returns at once for NO_GAME.
void play_game(int difficulty);

#endif
