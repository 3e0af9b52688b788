// The command line: how the window starts, or a request for help or the version.
#ifndef OPTIONS_H
#define OPTIONS_H

#include <string>

#include "display/display.h"
#include "keep/settings.h"

enum { RUN_GAME, SHOW_HELP, SHOW_VERSION, BAD_OPTION, SHOW_RECORDS, IMPORT_RECORDS, CHECK_REPLAY, WATCH_REPLAY };

// Reads argv[1..argc-1]: the scale into o (default 0, the largest that fits),
// and into asked what this run does where the command line says so
// (--fullscreen, --window, --mute; unset otherwise: then the stored choice holds).
// o.fullscreen is left 0 for the caller to decide. Returns RUN_GAME; SHOW_HELP,
// SHOW_VERSION or SHOW_RECORDS (each only as the one word); IMPORT_RECORDS or
// CHECK_REPLAY with file set (--import-records FILE, --check-replay FILE,
// alone); WATCH_REPLAY with file set (--replay FILE, with the window's
// options); or BAD_OPTION with problem naming the option or value at fault,
// whatever the order of the words.
int read_options(int argc, const char *const *argv, display_options &o, settings &asked, std::string &problem,
                 std::string &file);

// Reads the command line as read_options does and answers what needs no game:
// prints the help, the version or the records' tables to stdout (returns 0);
// merges a copy of records into the kept ones, saying so in one line (returns
// 0, or 1 when it cannot); or for a bad option one line naming it with the
// synopsis to stderr, on Windows in a message box too (returns 2). Returns -1
// to play, with replay_asked CHECK_REPLAY or WATCH_REPLAY and file set when a
// replay is to be checked or watched instead (RUN_GAME otherwise).
int answer_options(int argc, const char *const *argv, display_options &o, settings &asked, int &replay_asked,
                   std::string &file);

// The one-line synopsis, and the full text of --help (options and controls).
extern const char *const USAGE;
extern const char *const HELP_TEXT;

#endif
