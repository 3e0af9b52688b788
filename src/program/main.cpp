// catchline: steer a line across the level picture and collect the blue balls.
#include <allegro.h>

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
        else if (choice == CHOICE_PLAY)
            play_game(difimenu());
    }
}

int main(int argc, char **argv)
{
    // Before anything else, so a signal at any instant only asks the game to end.
    inherit_quit_signals();
    game_options options;
    int answered = answer_options(argc, argv, options);
    if (answered >= 0)
        return sys_end_program(answered);
    set_sound_muted(options.muted);
    start_system(options.window);
    run_screens();
    stop_system();
    return sys_end_program(quit_status());
}
END_OF_MAIN()
