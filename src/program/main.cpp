// catchline: steer a line across the level picture and collect the blue balls.
#include <allegro.h>

#include "keep/recordstore.h"
#include "keep/settingstore.h"
#include "platform/sys_system.h"
#include "program/options.h"
#include "program/quit.h"
#include "program/startup.h"
#include "screens/screens.h"
#include "sound/sound.h"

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
    int answered = answer_options(argc, argv, window, asked);
    if (answered >= 0)
        return sys_end_program(answered);
    settings run = start_settings(asked);
    start_records();
    window.fullscreen = run.value[SET_FULLSCREEN] == SETTING_ON;
    set_sound_muted(run.value[SET_MUTE] == SETTING_ON);
    start_system(window);
    run_screens();
    // A switch in the last frames of play is kept too; before the shut-down,
    // which may end the program early.
    keep_settings();
    keep_records();
    stop_system();
    return sys_end_program(quit_status());
}
END_OF_MAIN()
