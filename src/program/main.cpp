// catchline: steer a line across the level picture and collect the blue balls.
#include <allegro.h>

#include <cstdio>
#include <string>

#include "display/display.h"
#include "keep/recordstore.h"
#include "keep/replaystore.h"
#include "keep/settingstore.h"
#include "platform/sys_system.h"
#include "program/options.h"
#include "program/quit.h"
#include "program/startup.h"
#include "program/tell.h"
#include "screens/screens.h"
#include "screens/watch.h"
#include "sound/sound.h"
#include "text/quote.h"

// --check-replay: plays the replay in file without a display, as fast as it
// goes, and says what it came to in one line on stdout. Returns 0 when it
// played to the end it states, or 1 with the reason on stderr.
static int check_replay_file(const std::string &file)
{
    replay r;
    std::string why;
    if (!read_replay_file(file, r, why)) {
        std::fprintf(stderr, "catchline: cannot check the replay %s (%s)\n", quoted_argument(file).c_str(), why.c_str());
        return 1;
    }
    if (start_without_display() != 0) {
        std::fprintf(stderr, "catchline: cannot start Allegro to check the replay\n");
        return 1;
    }
    replay_result result;
    if (!check_replay(r, game_picture(), result, why)) {
        std::fprintf(stderr, "catchline: the replay %s does not play as it states (%s)\n",
                     quoted_argument(file).c_str(), why.c_str());
        return 1;
    }
    std::printf("%s\n", replay_result_line(r, result).c_str());
    return 0;
}

// --replay: the replay in file on the window; 0, or 1 when it cannot be read.
static int watch_replay_file(const std::string &file)
{
    replay r;
    std::string why;
    if (!read_replay_file(file, r, why)) {
        tell_player("catchline: cannot play the replay " + quoted_argument(file) + " (" + why + ")");
        return 1;
    }
    watch_replay_screen(r);
    return 0;
}

// Runs the screens one after another until the player quits or the game is
// asked to end.
static void run_screens()
{
    for (;;) {
        int choice = mainmenu();
        if (choice == CHOICE_QUIT)
            return;
        if (choice == CHOICE_HELP)
            help();
        else if (choice == CHOICE_RECORDS)
            records_screen();
        else if (choice == CHOICE_PLAY)
            play_game(difimenu());
    }
}

int main(int argc, char **argv)
{
    // Before anything else, so a signal at any instant only asks the game to end.
    inherit_quit_signals();
    display_options window;
    settings asked;
    int replay_asked;
    std::string replay_file;
    int answered = answer_options(argc, argv, window, asked, replay_asked, replay_file);
    if (answered >= 0)
        return sys_end_program(answered);
    if (replay_asked == CHECK_REPLAY)
        return sys_end_program(check_replay_file(replay_file));
    settings run = start_settings(asked);
    start_records();
    window.fullscreen = run.value[SET_FULLSCREEN] == SETTING_ON;
    set_sound_muted(run.value[SET_MUTE] == SETTING_ON);
    start_system(window);
    int status = 0;
    if (replay_asked == WATCH_REPLAY)
        status = watch_replay_file(replay_file);
    else
        run_screens();
    // A switch in the last frames of play is kept too; before the shut-down,
    // which may end the program early.
    keep_settings();
    keep_records();
    stop_system();
    return sys_end_program(status ? status : quit_status());
}
END_OF_MAIN()
