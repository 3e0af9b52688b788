// The page's program: the game's own main (shell.cpp, renamed for the web
// build), then the end of the program with its status. After main has once
// yielded to the browser, emscripten's runtime no longer sees it return, so
// the end is made explicit; the page then shows that the game has ended.
#include <emscripten.h>

int catchline_main(int argc, char **argv);

int main(int argc, char **argv)
{
    emscripten_force_exit(catchline_main(argc, argv));
    return 0;
}
