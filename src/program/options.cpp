/*
 * Turns the command line into either an answer given on the spot or the choices a game starts
 * with. answer_options has read_options walk argv word by word: alone_answer sorts out requests
 * such as the help or a replay, and read_word stores the window, sound and scale choices. A bad
 * word ends the walk with its reason in problem. Requests that need no game are then printed or
 * carried out and yield an exit status, while -1 hands control back to the caller to play, check
 * or watch.
 */
#include "program/options.h"

#include <cstdio>
#include <cstring>

#include "display/viewport.h"
#include "keep/keep.h"
#include "keep/recordstore.h"
#include "program/tell.h"
#include "records/recordlines.h"
#include "text/quote.h"

// Kept to one line because a bad option shows it in brackets after the problem. The range 1 to 8
// is spelled out in HELP_TEXT and read_word's messages, so a change of MAX_SCALE has to reach
// those too.
const char *const USAGE =
    "usage: catchline [--scale N] [--fullscreen | --window] [--mute] [--replay FILE], or catchline --help | -h"
    " | --version | --records | --import-records FILE | --check-replay FILE";

// Ends with its own newline, so answer_options prints it without adding one.
const char *const HELP_TEXT =
    "catchline: steer a line across the level picture and collect the blue balls.\n"
    "\n"
    "Options:\n"
    "  --scale N     show each game pixel as N x N screen pixels, N from 1 to 8\n"
    "                (default: the largest that fits the desktop)\n"
    "  --fullscreen  start in full screen this time\n"
    "  --window      start in a window this time\n"
    "                (without either: as the game was left, at first a window)\n"
    "  --mute        start with the sound off this time (M turns it on)\n"
    "  --help, -h    print this text and exit\n"
    "  --version     print the version and exit\n"
    "  --records     print the records of every level and whole run, and exit\n"
    "  --import-records FILE\n"
    "                merge a copy of records (saved from the web page, or\n"
    "                another machine's file) into this machine's, and exit\n"
    "  --replay FILE play a replay on the window (from the replays folder, the\n"
    "                web page's Save, another machine), then exit\n"
    "  --check-replay FILE\n"
    "                play a replay without showing it and print what it came\n"
    "                to in one line; exit 0 when it plays to the end it states\n"
    "\n"
    "Controls:\n"
    "  mouse             choose in the menus (release the left button on a choice)\n"
    "  arrows, Tab       move between the menus' choices; Enter or Space chooses\n"
    "  arrow keys        steer the line; the first one starts a level\n"
    "  Escape            leave a game, the difficulty menu, the help or records screen\n"
    "  R                 the records screen, from the main menu; there Up and\n"
    "                    Down choose a level or run, Enter watches its replay\n"
    "  W                 at a level's start: watch the last try\n"
    "  while watching    P pauses, + and - (Up and Down) change the speed,\n"
    "                    Escape leaves\n"
    "  Enter             leave the winner screen\n"
    "  P, Pause          pause a game; an arrow key pressed after it goes on\n"
    "  M                 sound off and on (but at the difficulty menu)\n"
    "  F11, Alt+Enter    switch between the window and full screen\n"
    "  three letter keys held at the difficulty menu: a level code\n"
    "  gamepad           the d-pad or the left stick steer and move in the menus\n"
    "                    (a direction pushed after a pause goes on); buttons by place:\n"
    "    bottom face button   chooses: A (Xbox), Cross (PlayStation), B (Nintendo)\n"
    "    right face button    as Escape: B (Xbox), Circle (PlayStation), A (Nintendo),\n"
    "                         and so do Back, Share or Create, and minus\n"
    "    Start                pauses: Start (Xbox), Options (PlayStation), plus\n"
    "                         (Nintendo); the triggers do nothing\n"
    "    top face button      the records, from the main menu: Y (Xbox),\n"
    "                         Triangle (PlayStation), X (Nintendo)\n";

// The scale from text: a whole number from 1 to MAX_SCALE, nothing else.
static int read_scale(const char *text)
{
    // One character is compared as a digit, which holds while MAX_SCALE is at most 9. Empty text,
    // "12" and "0" all give 0, the sign of a bad value.
    if (std::strlen(text) != 1 || text[0] < '1' || text[0] > '0' + MAX_SCALE)
        return 0;
    return text[0] - '0';
}

// Reads one word of the command line beside --help and --version at argv[i]
// (the value of --scale may take the next); false with problem set when it is
// not one.
static bool read_word(int argc, const char *const *argv, int &i, display_options &o, settings &asked,
                      std::string &problem)
{
    std::string arg = argv[i];
    if (arg == "--fullscreen" || arg == "--window") {
        // A later word overrides an earlier one: --fullscreen --window leaves SETTING_OFF.
        asked.value[SET_FULLSCREEN] = arg == "--fullscreen" ? SETTING_ON : SETTING_OFF;
        return true;
    }
    if (arg == "--mute") {
        asked.value[SET_MUTE] = SETTING_ON;
        return true;
    }
    // rfind from position 0 matches at the very start alone, so "--scale=3" passes while
    // "--scales" is unknown.
    if (arg != "--scale" && arg.rfind("--scale=", 0) != 0) {
        problem = "unknown option " + quoted_argument(arg);
        return false;
    }
    // The 8 skips the length of "--scale=". In the two-word form ++i moves the caller's index too,
    // so the value is not read again as an option; "--scale --mute" therefore takes "--mute" as
    // the value and reports it as bad.
    const char *value = arg == "--scale" ? (i + 1 < argc ? argv[++i] : nullptr) : argv[i] + 8;
    if (!value) {
        problem = "option '--scale' needs a value from 1 to 8";
        return false;
    }
    // On a bad value o.scale is left 0, the same as when no scale was asked for, so the caller has
    // to go by the false returned.
    o.scale = read_scale(value);
    if (!o.scale)
        problem = "bad value " + quoted_argument(value) + " for '--scale' (1 to 8)";
    return o.scale != 0;
}

// What a word that goes alone asks for, or RUN_GAME when it is none of them.
static int alone_answer(const std::string &arg)
{
    if (arg == "--help" || arg == "-h")
        return SHOW_HELP;
    if (arg == "--version")
        return SHOW_VERSION;
    if (arg == "--records")
        return SHOW_RECORDS;
    if (arg == "--check-replay")
        return CHECK_REPLAY;
    // Listed here although it may have company: read_options needs to know it takes a file, and
    // then keeps it apart in watch.
    if (arg == "--replay")
        return WATCH_REPLAY;
    return arg == "--import-records" ? IMPORT_RECORDS : RUN_GAME;
}

int read_options(int argc, const char *const *argv, display_options &o, settings &asked, std::string &problem,
                 std::string &file)
{
    // Both results are reset first, so nothing the caller left in them passes for a choice made on
    // this command line.
    o = display_options{0, 0};
    asked = settings();
    int answer = RUN_GAME;
    int watch = 0;
    std::string alone;
    // Counts the words after the program's name; file names are taken off again below, so that an
    // option and its file count as one.
    int words = argc - 1;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        int asks = alone_answer(arg);
        int takes_file = asks == IMPORT_RECORDS || asks == CHECK_REPLAY || asks == WATCH_REPLAY;
        // Tested before the index moves on, since argv[argc] is a null pointer and a string cannot
        // be made from it.
        if (takes_file && i + 1 >= argc) {
            problem = "option '" + arg + "' needs a file";
            return BAD_OPTION;
        }
        if (takes_file) {
            // The next word is taken as the file whatever it looks like, even when it starts with
            // dashes.
            file = argv[++i];
            words--;
        }
        // A replay to watch takes the window's options beside it, once.
        if (asks == WATCH_REPLAY && watch) {
            problem = "option '--replay' goes once";
            return BAD_OPTION;
        }
        if (asks == WATCH_REPLAY) {
            watch = 1;
        } else if (asks != RUN_GAME) {
            // With several such words the last is kept, and it is the one the message names.
            answer = asks;
            alone = arg;
        } else if (!read_word(argc, argv, i, o, asked, problem)) {
            return BAD_OPTION;
        }
    }
    // With other words beside it, what was wanted is unclear, whatever the order.
    if (answer != RUN_GAME && words > 1) {
        problem = "'" + alone + "' goes alone, without other options";
        return BAD_OPTION;
    }
    // A replay together with a lone request was refused above, so at most one of watch and answer
    // is set here.
    return watch ? WATCH_REPLAY : answer;
}

// Prints every difficulty's table of the kept records.
static void print_records()
{
    start_records();
    for (int d = 0; d < RECORD_DIFFICULTIES; d++) {
        for (const std::string &line : records_table(known_records(), d))
            std::printf("%s\n", line.c_str());
        // A blank line goes between tables, with none after the last.
        if (d + 1 < RECORD_DIFFICULTIES)
            std::printf("\n");
    }
}

// Merges the copy of records in file into the kept ones; 0, or 1 with a line on stderr.
static int import_file(const std::string &file)
{
    std::string reason;
    std::string text;
    bool read = read_copy(file, RECORDS_MAX_BYTES, text, reason);
    start_records();
    // When the copy could not be read, import_records is skipped, so reason still holds what
    // read_copy reported.
    if (read && import_records(text, reason) == 0) {
        std::printf("catchline: merged the records of %s\n", quoted_argument(file).c_str());
        return 0;
    }
    std::fprintf(stderr, "catchline: cannot merge the records of %s (%s)\n", quoted_argument(file).c_str(),
                 reason.c_str());
    return 1;
}

int answer_options(int argc, const char *const *argv, display_options &o, settings &asked, int &replay_asked,
                   std::string &file)
{
    std::string problem;
    int what = read_options(argc, argv, o, asked, problem, file);
    // Set before any answer is given, so it holds RUN_GAME for the help, the records and bad
    // options as well.
    replay_asked = what == CHECK_REPLAY || what == WATCH_REPLAY ? what : RUN_GAME;
    if (what == SHOW_RECORDS) {
        print_records();
        return 0;
    }
    if (what == IMPORT_RECORDS)
        return import_file(file);
    if (what == SHOW_HELP) {
        std::printf("%s\n\n%s", USAGE, HELP_TEXT);
        return 0;
    }
    if (what == SHOW_VERSION) {
        std::printf("catchline %s\n", CATCHLINE_VERSION);
        return 0;
    }
    if (what == BAD_OPTION) {
        // Started from a shortcut on Windows, only a message box reaches the player.
        tell_player("catchline: " + problem + " (" + USAGE + ")");
        // Differs from the 1 of a failed import, so a script can tell a wrong command line from a
        // file that would not merge.
        return 2;
    }
    return -1;
}
