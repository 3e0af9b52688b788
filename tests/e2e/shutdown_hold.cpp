// Preloaded into the game by a test (LD_PRELOAD): holds the game inside
// Allegro's shut-down until the test says go, so that the test can signal it
// right there. Allegro sets SIGQUIT's handler twice with signal(): at start-up,
// and at shut-down, where it puts back the dispositions it found for SIGINT,
// SIGTERM and SIGQUIT, SIGQUIT last. The hold comes right after that second
// call. The game itself uses sigaction, which does not come through here.
//
// CATCHLINE_HOLD_DIR names a folder: the hold creates "inside" there, then
// waits (at most 10 s) until the test creates "go".
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

using handler = void (*)(int);

// Tells the test the game is inside its shut-down and waits for its go.
void hold_here()
{
    const char *dir = std::getenv("CATCHLINE_HOLD_DIR");
    if (!dir)
        return;
    std::string inside = std::string(dir) + "/inside";
    std::string go = std::string(dir) + "/go";
    close(open(inside.c_str(), O_WRONLY | O_CREAT, 0644));
    const int TRIES = 10000;
    for (int i = 0; i < TRIES && access(go.c_str(), F_OK) != 0; i++)
        usleep(1000);
}

}  // namespace

// Allegro's calls to signal() go to the C library's, and the second for SIGQUIT
// holds afterwards.
extern "C" handler signal(int sig, handler h) noexcept
{
    static auto real = reinterpret_cast<handler (*)(int, handler)>(dlsym(RTLD_NEXT, "signal"));
    static int quit_calls = 0;
    handler old = real(sig, h);
    if (sig == SIGQUIT && ++quit_calls == 2)
        hold_here();
    return old;
}
