// The window and the picture it shows. Every screen draws into one 640x480
// 8-bit picture; the display shows it in the window enlarged by a whole number,
// centred on black, in a window or full screen, and maps the pointer back.
#ifndef DISPLAY_H
#define DISPLAY_H

#include <allegro.h>

#include <string>
#include <vector>

// How the window starts: scale 0 picks the largest that fits the desktop.
struct display_options {
    int scale;       // 0, or 1 to MAX_SCALE
    int fullscreen;  // 1 to start in full screen
};

// What the display calls back into around a new window mode (a full-screen
// switch): the program watches input and focus again, as Allegro's Windows
// drivers forget its callbacks; the display asks whether the window is in
// the background while the focus settles; and after a switch the player asked
// for, it tells whether the window is now full screen, for the game to keep.
struct display_hooks {
    void (*after_new_mode)();
    int (*in_background)();
    void (*after_switch)(int fullscreen);
};

// Opens the window as the options say (Allegro's window title is set before)
// and creates the picture. Returns 0, or -1 with allegro_error set when no
// window opens.
int open_display(const display_options &o, const display_hooks &hooks);

// Releases the picture and the paused view; the window goes with Allegro.
void close_display();

// The picture every screen draws into. Never the window: play reads it back.
BITMAP *game_picture();

// Uses pic as the picture without any window (a run without a display).
void attach_picture(BITMAP *pic);

// Sends to the window every part of the picture that changed since it was last
// shown, and carries out a full-screen switch the player asked for. Called
// before every wait, so the last picture before it is always on the window.
void show_picture();

// show_picture, but at most as often as the display refreshes: for play's frames.
void show_frame();

// Shows the window system's pointer over the window (again after every new
// window mode). It is never drawn into a bitmap, so never read as a pixel of play.
void show_pointer();

// While the game is paused the window shows the picture dimmed, with words
// that say so and how to go on (in font f); the picture itself is untouched.
// Shown at once, and after every full-screen switch until end_paused.
void show_paused(FONT *f);
void end_paused();

// While the player chooses a menu entry with keys or a pad, the window shows
// the picture with a frame on the bounds l, t, r, b; the picture itself is
// untouched. Drawn anew from the picture at every call, so a menu calls it
// after each drawing; shown with the next show_picture, until end_highlight.
void show_highlight(int l, int t, int r, int b);
void end_highlight();

// The records over the picture, on the window only: lines in font f in a box
// at the bottom while a level's start wait or the winner screen shows (whole 0),
// or the records screen's table over black (whole 1). The picture itself is
// untouched. Shown with the next show_picture, until end_records_view.
void show_records_view(FONT *f, const std::vector<std::string> &lines, int whole);
void end_records_view();

// While a replay is watched, the window shows the picture with line (in font
// f) in a box at the bottom, drawn anew over the picture at every show, since
// the replay draws into the picture meanwhile; the picture itself is
// untouched. Until end_replay_line, over every other view but the sound's
// note: a replay asked for from outside the screens may be watched over a
// paused game.
void show_replay_line(FONT *f, const std::string &line);
void end_replay_line();

// For about a second the window shows a small note over whatever it shows:
// SOUND OFF when muted is 1, else SOUND ON. The picture itself is untouched.
void show_sound_note(int muted);

// Watches the keys that switch to and from full screen (F11, Alt+Enter), given
// every raw scancode as Allegro's low-level keyboard callback sees it.
void display_key(int scancode);

// Tells the window whether the difficulty menu shows, where level codes are
// read from held letter keys: a window without a keyboard (a web page on a
// touch screen) offers meanwhile a field to type a code into.
void offer_code_entry(int on);

// The pointer's position in the picture, or -1 over the black border.
int pointer_x();
int pointer_y();

#endif
