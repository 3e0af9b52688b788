// catchline: steer a line across the level picture and collect the blue balls.
#include <allegro.h>

#include "gameplay.h"
#include "options.h"
#include "platform.h"

int main(int argc, char **argv)
{
    // Before anything else, so a signal at any instant only asks the game to end.
    inherit_quit_signals();
    display_options window;
    int answered = answer_options(argc, argv, window);
    if (answered >= 0)
        return answered;
    start_system(window);
    int choice;
    int difficulty;
    for (;;) {
        choice = mainmenu();
        if (choice == CHOICE_QUIT)
            break;
        if (choice == CHOICE_HELP) {
            help();
        } else if (choice == CHOICE_PLAY) {
            difficulty = difimenu();
            play_game(difficulty);
        }
    }
    stop_system();
    return quit_status();
}
END_OF_MAIN()
