#include "program/options.h"

#include <cstdio>
#include <cstring>

#include "program/tell.h"
#include "display/viewport.h"

const char *const USAGE = "usage: catchline [--scale N] [--fullscreen | --window] [--help] [--version]";

const char *const HELP_TEXT =
    "catchline: steer a line across the level picture and collect the blue balls.\n"
    "\n"
    "Options:\n"
    "  --scale N     show each game pixel as N x N screen pixels, N from 1 to 8\n"
    "                (default: the largest that fits the desktop)\n"
    "  --fullscreen  start in full screen\n"
    "  --window      start in a window (the default)\n"
    "  --help        print this text and exit\n"
    "  --version     print the version and exit\n"
    "\n"
    "Controls:\n"
    "  mouse             choose in the menus (release the left button on a choice)\n"
    "  arrows, Tab       move between the menus' choices; Enter or Space chooses\n"
    "  arrow keys        steer the line; the first one starts a level\n"
    "  Escape            leave a game, the difficulty menu or the help screen\n"
    "  Enter             leave the winner screen\n"
    "  F11, Alt+Enter    switch between the window and full screen\n"
    "  three letter keys held at the difficulty menu: a level code\n"
    "  gamepad           d-pad or left stick steer and move in the menus, A chooses,\n"
    "                    B or Back as Escape, Start pauses\n";

// The scale from text: a whole number from 1 to MAX_SCALE, nothing else.
static int read_scale(const char *text)
{
    if (std::strlen(text) != 1 || text[0] < '1' || text[0] > '0' + MAX_SCALE)
        return 0;
    return text[0] - '0';
}

int read_options(int argc, const char *const *argv, display_options &o, std::string &problem)
{
    o = display_options{0, 0};
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return SHOW_HELP;
        if (arg == "--version")
            return SHOW_VERSION;
        if (arg == "--fullscreen") {
            o.fullscreen = 1;
        } else if (arg == "--window") {
            o.fullscreen = 0;
        } else if (arg == "--scale" || arg.rfind("--scale=", 0) == 0) {
            const char *value = arg == "--scale" ? (i + 1 < argc ? argv[++i] : nullptr) : argv[i] + 8;
            if (!value) {
                problem = "option '--scale' needs a value from 1 to 8";
                return BAD_OPTION;
            }
            o.scale = read_scale(value);
            if (!o.scale) {
                problem = std::string("bad value '") + value + "' for '--scale' (1 to 8)";
                return BAD_OPTION;
            }
        } else {
            problem = "unknown option '" + arg + "'";
            return BAD_OPTION;
        }
    }
    return RUN_GAME;
}

int answer_options(int argc, const char *const *argv, display_options &o)
{
    std::string problem;
    int what = read_options(argc, argv, o, problem);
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
        return 2;
    }
    return -1;
}
