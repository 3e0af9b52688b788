/*
 * Runs the game on an Xvfb display of its own and judges it by pixels, window state and process
 * status. SetUp starts the server and makes empty settings and data folders, launch_command starts
 * the game, and find_window has to succeed before pictures can be grabbed, since it sets win,
 * scale and the offsets. Input goes out through xdotool, pictures come back through XGetImage
 * reduced to 640x480, and the waiting methods poll until a condition holds. Programs started with
 * start_child are listed in children until they are reaped, so teardown and the signal handler can
 * end what still runs.
 */
#include "harness.h"

#include <allegro.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

namespace {

// The steady clock keeps timeouts right even when the machine's time is changed.
double now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A variable set to an empty string counts as unset and gives the fallback.
std::string env_or(const char *name, const char *fallback)
{
    const char *v = std::getenv(name);
    return v && *v ? v : fallback;
}

// Allegro is used here only to read the committed pictures.
void init_allegro_once()
{
    static bool done = false;
    if (!done) {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        // Depth 8 keeps the pixels of a loaded 8-bit picture as palette indexes, which
        // shown_colour looks up.
        set_color_depth(8);
        done = true;
    }
}

// The first window called name for which pred holds (any, without pred).
Window find_named(Display *dpy, Window w, const char *name, const std::function<bool(Window)> &pred = nullptr)
{
    // Goes depth first, a window before its children. A window may vanish during the walk: its
    // calls then fail and its branch gives 0, and the search goes on with the next one.
    char *got = nullptr;
    if (XFetchName(dpy, w, &got) && got) {
        bool same = std::strcmp(got, name) == 0;
        XFree(got);
        if (same && (!pred || pred(w)))
            return w;
    }
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &kids, &n))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; i++)
        found = find_named(dpy, kids[i], name, pred);
    if (kids)
        XFree(kids);
    return found;
}

// Xlib's default handler ends the process on a protocol error. Windows can disappear between being
// found and being asked about, so errors are dropped and callers go by what the calls return.
int ignore_x_errors(Display *, XErrorEvent *) { return 0; }

// How long Xvfb may take to tell its display number (a loaded machine).
constexpr double XVFB_START_SECONDS = 30;

// Reads fd up to a newline or its end, for at most seconds; what came, '' on
// timeout.
std::string read_line_within(int fd, double seconds)
{
    std::string line;
    double end = now() + seconds;
    for (;;) {
        // The time left is worked out again for each byte, so the limit covers the whole line and
        // not each single wait.
        int left_ms = static_cast<int>((end - now()) * 1000);
        pollfd p{fd, POLLIN, 0};
        if (left_ms <= 0 || poll(&p, 1, left_ms) != 1)
            return "";
        // One byte at a time, so that nothing after the newline is taken from the descriptor.
        char c;
        if (read(fd, &c, 1) != 1 || c == '\n')
            return line;
        line += c;
    }
}

// The processes this binary started and has not reaped yet, each the leader
// of a process group of its own (Wine's helpers join the game's): should the
// binary be interrupted, its handler kills these groups before it dies.
constexpr int MAX_CHILDREN = 8;
// Each slot holds a pid, or 0 when free. The type is one a signal handler can read while ordinary
// code is writing it.
volatile sig_atomic_t children[MAX_CHILDREN];

// Takes the first free slot. start_child calls it with the ending signals blocked, so the handler
// cannot run between the fork and this note.
void note_child(pid_t pid)
{
    for (volatile sig_atomic_t &c : children)
        if (c <= 0) {
            c = pid;
            return;
        }
}

// Needed as soon as a pid is reaped: the system may give the number to another process, which the
// handler must not kill.
void forget_child(pid_t pid)
{
    for (volatile sig_atomic_t &c : children)
        if (c == pid)
            c = 0;
}

// SIGINT, SIGTERM or SIGHUP to the test binary (Ctrl+C, a runner's timeout):
// nothing it started outlives it, and it ends as the signal would end it.
void end_children_and_die(int sig)
{
    for (volatile sig_atomic_t &c : children)
        if (c > 0) {
            // The group goes first, with the helpers in it; the second kill reaches the child even
            // if it leads no group.
            kill(-c, SIGKILL);
            kill(c, SIGKILL);
        }
    // The signal stays blocked while its handler runs, so the raise takes effect on return, with
    // the default action. Whoever started the binary then sees it ended by that signal.
    signal(sig, SIG_DFL);
    raise(sig);
}

void end_children_on_signals()
{
    static bool installed = false;
    if (installed)
        return;
    struct sigaction sa {};
    sa.sa_handler = end_children_and_die;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &sa, nullptr);
    installed = true;
}

// Forks a child in a process group of its own that dies with this binary
// (even by SIGKILL) and runs body, which execs; the child's pid. The ending
// signals are held over the fork, and the parent returns once the child has
// them at their defaults: a signal sent to it then ends it alone, and its
// /proc status never shows the handler above as its own.
pid_t start_child(const std::function<void()> &body)
{
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&ending, sig);
    // Nothing is ever written to this pipe. Its read end meets the end of the data once both
    // processes have closed their write ends, and that is the child's message that its signals are
    // at their defaults.
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0)
        return -1;
    // Blocked before the fork, because the child begins with the parent's handler and a copy of
    // children: a signal arriving then would make it kill its siblings' groups.
    sigprocmask(SIG_BLOCK, &ending, &before);
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        for (volatile sig_atomic_t &c : children)
            c = 0;
        for (int sig : {SIGINT, SIGTERM, SIGHUP})
            signal(sig, SIG_DFL);
        close(ready[0]);
        close(ready[1]);
        // Only after the defaults are set: a signal that reached the child while it was held now
        // ends it in the ordinary way.
        sigprocmask(SIG_SETMASK, &before, nullptr);
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // PR_SET_PDEATHSIG works only for a parent that dies after the call. If the parent was
        // gone before it, the child already has another parent and must leave by itself.
        if (getppid() != parent)
            _exit(127);
        body();
        // Reached when body returns, as after a failed exec. _exit skips the exit handlers and
        // buffered output copied from the test binary.
        _exit(127);
    }
    if (pid > 0) {
        // Parent and child both set the group, so it exists before either goes on, whichever runs
        // first.
        setpgid(pid, pid);
        note_child(pid);
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    // The parent's own write end has to go first, or the read below would never meet the end and
    // would last its full 5 s.
    close(ready[1]);
    read_line_within(ready[0], 5);  // the end of the pipe: the child has closed its copy
    close(ready[0]);
    return pid;
}

// Waits up to seconds for the child pid to end and reaps it; its wait status,
// or -1 when it still runs.
int reap_within(pid_t pid, double seconds)
{
    int status = 0;
    double end = now() + seconds;
    for (;;) {
        pid_t got = waitpid(pid, &status, WNOHANG);
        // ECHILD means there is no such child left to wait for; it counts as ended, with status 0.
        if (got == pid || (got < 0 && errno == ECHILD)) {
            forget_child(pid);
            return got == pid ? status : 0;
        }
        // Checked after waitpid, so the child is looked at once even when seconds is 0, which
        // alive depends on.
        if (now() > end)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Ends the child pid and its process group: sig first, SIGKILL after grace
// seconds; fails the test when even SIGKILL does not end it in 10 s.
void end_child(pid_t &pid, int sig, double grace, const char *what)
{
    // Without this check a pid of 0 would signal the test binary's own group, and -1 would turn
    // into process 1.
    if (pid <= 0)
        return;
    kill(-pid, sig);
    if (reap_within(pid, grace) == -1) {
        kill(-pid, SIGKILL);
        if (reap_within(pid, 10) == -1)
            ADD_FAILURE() << what << " (pid " << pid << ") still runs 10 s after SIGKILL";
    }
    // Written through the reference, so ending the same child again does nothing.
    pid = -1;
}

}  // namespace

std::string library_beside_tests(const char *env, const char *file)
{
    // Unlike env_or, this takes a variable as it stands, even when it is empty.
    if (const char *lib = std::getenv(env))
        return lib;
    char self[4096];
    // readlink adds no terminating null, so the string is built from the length it returns.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string exe(self, n > 0 ? static_cast<size_t>(n) : 0);
    // Keeps the folder with its last slash: /a/b/tests gives /a/b/ and then file. When readlink
    // fails, exe is empty, npos + 1 wraps to 0, and file alone is returned.
    return exe.substr(0, exe.rfind('/') + 1) + file;
}

// Whatever is not pure black, blue or green counts, white lettering included, so callers choose
// rows and columns where only the trail can appear.
bool is_trail(const rgb &c)
{
    bool floor = c.r == 0 && c.g == 0 && c.b == 0;
    bool blue = c.r == 0 && c.g == 0 && c.b == 255;
    bool green = c.r == 0 && c.g == 255 && c.b == 0;
    return !floor && !blue && !green;
}

// Both y0 and y1 are included; an empty shot gives 0.
int trail_in_column(const shot &s, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y <= y1 && !s.px.empty(); y++)
        n += is_trail(s.at(320, y));
    return n;
}

// Only the left half is searched, from the edge inwards, so the first hit is the far end of a line
// that runs left from the middle. Without one the result is -1.
int head_left(const rgb *row240)
{
    for (int x = 0; x < 320; x++)
        if (is_trail(row240[x]))
            return x;
    return -1;
}

int head_left(const shot &s)
{
    // px is stored row by row, so row 240 starts at index 240 * 640 = 153600.
    return s.px.empty() ? -1 : head_left(&s.px[240 * 640]);
}

rgb shown_colour(int index)
{
    const RGB &c = default_palette[index];
    // Allegro's palette holds 6-bit channels, 0 to 63; the table stretches them to 0 to 255, so 63
    // becomes 255 and can be compared with the screen's pixels.
    return rgb{_rgb_scale_6[c.r], _rgb_scale_6[c.g], _rgb_scale_6[c.b]};
}

// A picture of the repository, read once; null when it cannot be read.
static BITMAP *picture(const std::string &bmp_path)
{
    init_allegro_once();
    static std::map<std::string, BITMAP *> cache;
    // A reference to the map's own entry, so assigning to bmp fills the cache. A failed load
    // leaves null there and is tried again on the next call. The cache owns the bitmaps: callers
    // must not destroy them.
    BITMAP *&bmp = cache[bmp_path];
    if (!bmp)
        bmp = load_bitmap(bmp_path.c_str(), nullptr);
    return bmp;
}

// Gives the share of equal pixels, 0 to 1, and 0 when the picture or the shot is missing. The
// bitmap has to cover 640x480 pixels from (qx, qy), since getpixel has no palette index to give
// outside it.
double match(const shot &s, const std::string &bmp_path, int qx, int qy)
{
    BITMAP *bmp = picture(bmp_path);
    if (!bmp || s.px.size() != 640 * 480)
        return 0;
    long same = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            rgb want = shown_colour(getpixel(bmp, qx + x, qy + y));
            const rgb &got = s.at(x, y);
            same += got.r == want.r && got.g == want.g && got.b == want.b;
        }
    return same / (640.0 * 480.0);
}

// Rows y0 to y1, both included, are left out. The result -1 keeps an unreadable or wrongly sized
// picture apart from 0, which means a full match.
int unlike_outside_rows(const shot &s, const std::string &bmp_path, int y0, int y1)
{
    BITMAP *bmp = picture(bmp_path);
    if (!bmp || bmp->w != 640 || bmp->h != 480 || s.px.size() != 640 * 480)
        return -1;
    int unlike = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640 && (y < y0 || y > y1); x++) {
            rgb want = shown_colour(getpixel(bmp, x, y));
            const rgb &got = s.at(x, y);
            unlike += got.r != want.r || got.g != want.g || got.b != want.b;
        }
    return unlike;
}

// Checks the whole window, borders included: outside the enlarged picture each pixel must be
// black. With scale 2, left 10 and top 20, window pixel (13, 25) is 3, 5 into the picture and is
// compared with bitmap pixel (qx + 1, qy + 2).
int unlike_enlarged(const area &win, const std::string &bmp_path, int qx, int qy, int scale, int left, int top)
{
    BITMAP *bmp = picture(bmp_path);
    if (!bmp || win.px.empty())
        return -1;
    int unlike = 0;
    for (int y = 0; y < win.h; y++)
        for (int x = 0; x < win.w; x++) {
            int px = x - left, py = y - top;
            // Decided before dividing, because integer division rounds towards zero: with scale 2,
            // -1 / 2 is 0, and a border pixel would pass for the picture's first column.
            bool inside = px >= 0 && py >= 0 && px < 640 * scale && py < 480 * scale;
            rgb want = inside ? shown_colour(getpixel(bmp, qx + px / scale, qy + py / scale)) : rgb{0, 0, 0};
            const rgb &got = win.at(x, y);
            unlike += got.r != want.r || got.g != want.g || got.b != want.b;
        }
    return unlike;
}

void keep_shot(const shot &s, const std::string &name)
{
    const char *dir = std::getenv("CATCHLINE_SHOTS");
    if (!dir || s.px.size() != 640 * 480)
        return;
    init_allegro_once();
    // The depth is given here because init_allegro_once set 8, which could not hold the shot's
    // colours as they are.
    BITMAP *b = create_bitmap_ex(24, 640, 480);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            putpixel(b, x, y, makecol24(s.at(x, y).r, s.at(x, y).g, s.at(x, y).b));
    save_bmp((std::string(dir) + "/" + name + ".bmp").c_str(), b, nullptr);
    destroy_bitmap(b);
}

// Paused means no blue left on the screen and white in two neighbouring bands of 30 rows, more
// than 100 pixels in the upper and more than 200 in the lower.
bool paused_look(const shot &s)
{
    rgb white = shown_colour(15);
    return !s.px.empty() && count_colour(s, rgb{0, 0, 255}) == 0 && count_colour(s, white, 0, 205, 639, 234) > 100 &&
           count_colour(s, white, 0, 235, 639, 264) > 200;
}

// Compares only as many pixels as both shots have, so an empty shot differs from nothing. Callers
// for whom that matters, such as holds, check for emptiness themselves.
int differing(const shot &a, const shot &b)
{
    int n = 0;
    for (size_t i = 0; i < a.px.size() && i < b.px.size(); i++)
        n += a.px[i].r != b.px[i].r || a.px[i].g != b.px[i].g || a.px[i].b != b.px[i].b;
    return n;
}

// Both corners are included: 0, 205, 639, 234 covers 30 whole rows, 19200 pixels.
int count_colour(const shot &s, rgb c, int x0, int y0, int x1, int y1)
{
    int n = 0;
    if (s.px.size() != 640 * 480)
        return 0;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            const rgb &p = s.at(x, y);
            n += p.r == c.r && p.g == c.g && p.b == c.b;
        }
    return n;
}

void GameWindow::SetUp()
{
    // Tests that walk several screens run TearDown and SetUp again themselves:
    // start every round with no game, no window and no exit status.
    game = -1;
    origin_x = origin_y = 0;
    win_w = win_h = 0;
    scale = 1;
    left = top = 0;
    other = -1;
    wm = -1;
    game_status = -1;
    game_signalled = false;
    game_env.clear();
    seen = top_windows();
    win = 0;
    dpy = nullptr;
    xvfb = -1;
    root = env_or("CATCHLINE_ROOT", ".");
    end_children_on_signals();
    int fds[2];
    // Made without O_CLOEXEC, because Xvfb must still have the write end after exec to report its
    // display number.
    ASSERT_EQ(pipe(fds), 0);
    xvfb = start_child([&] {
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::string fd = std::to_string(fds[1]);
        std::string screen = screen_size + "x24";
        // With -displayfd Xvfb picks a free display number itself and writes it to the descriptor,
        // so test binaries running side by side do not clash.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char *>(nullptr));
    });
    // Once this copy is closed, an Xvfb that dies early ends the pipe, and the read returns at
    // once instead of waiting out the 30 s.
    close(fds[1]);
    std::string digits = read_line_within(fds[0], XVFB_START_SECONDS);
    close(fds[0]);
    ASSERT_FALSE(digits.empty()) << "Xvfb did not tell its display number within " << XVFB_START_SECONDS << " s";
    display_number = std::stoi(digits);
    std::string name = ":" + digits;
    dpy = XOpenDisplay(name.c_str());
    ASSERT_NE(dpy, nullptr);
    XSetErrorHandler(ignore_x_errors);
    err_file = "/tmp/catchline-e2e-" + std::to_string(getpid()) + "-" + digits + ".err";
    // The game keeps its settings here, never in the machine's own folder,
    // and every test starts with none stored.
    char config[] = "/tmp/catchline-e2e-config-XXXXXX";
    // mkdtemp writes the name it chose over the X's, so config has to be a writable array and is
    // read only afterwards.
    ASSERT_NE(mkdtemp(config), nullptr);
    config_home = config;
    // Its records too: a test's tries never show in another test's window.
    char data[] = "/tmp/catchline-e2e-data-XXXXXX";
    ASSERT_NE(mkdtemp(data), nullptr);
    data_home = data;
}

void GameWindow::TearDown()
{
    kill_game();
    end_child(other, SIGKILL, 5, "xlogo");
    end_child(wm, SIGKILL, 5, "openbox");
    // The connection closes before the server ends: on a lost connection Xlib's default is to exit
    // the whole process, and the remaining tests with it.
    if (dpy)
        XCloseDisplay(dpy);
    dpy = nullptr;
    end_x_server();
    unlink(err_file.c_str());
    for (std::string *home : {&config_home, &data_home}) {
        // With an error code remove_all reports failure without throwing. A folder name is empty
        // when SetUp stopped before making that folder.
        std::error_code ignored;
        if (!home->empty())
            std::filesystem::remove_all(*home, ignored);
        home->clear();
    }
}

void GameWindow::end_x_server()
{
    // SIGTERM gives Xvfb up to 5 s to clear away its lock file and socket before SIGKILL.
    end_child(xvfb, SIGTERM, 5, "Xvfb");
}

std::string GameWindow::game_path() const
{
    std::string bin = env_or("CATCHLINE_BIN", "build/catchline");
    if (bin[0] != '/')
        bin = root + "/" + bin;
    // The path must be absolute, since the child changes folder before it runs the program. If
    // realpath finds no such file, the name stays as it is and the exec fails in the child.
    if (char *full = realpath(bin.c_str(), nullptr)) {
        bin = full;
        std::free(full);
    }
    return bin;
}

void GameWindow::launch(const std::string &dir)
{
    std::vector<std::string> argv{game_path()};
    argv.insert(argv.end(), game_args.begin(), game_args.end());
    launch_command(argv, dir.empty() ? root : dir);
}

void GameWindow::launch_program(const std::string &bin, const std::string &cwd)
{
    launch_command({bin}, cwd);
}

void GameWindow::launch_command(const std::vector<std::string> &argv, const std::string &cwd)
{
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    std::string disp = ":" + std::to_string(display_number);
    // Cleared for each launch, because wait_exit returns a stored status without looking at the
    // process.
    game_status = -1;
    game_signalled = false;
    launched_at = now();
    game = start_child([&] {
        // The game starts as from a login shell, whatever the test runner
        // inherited: every signal at its default, none blocked.
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            signal(sig, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (chdir(cwd.c_str()) != 0)
            _exit(126);
        setenv("DISPLAY", disp.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config_home.c_str(), 1);
        setenv("XDG_DATA_HOME", data_home.c_str(), 1);
        // Set last, so a test's own variables win over DISPLAY and the folders above. putenv keeps
        // the pointer rather than a copy; game_env still holds the strings when the child execs.
        for (const std::string &e : game_env)
            putenv(const_cast<char *>(e.c_str()));
        // Truncated at each launch, so game_stderr shows the latest run only.
        int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        execvp(args[0], args.data());
    });
}

bool GameWindow::find_window(double seconds)
{
    // Under Wine a small window of the same name comes first: look for the game's.
    auto game_sized = [&](Window w) {
        XWindowAttributes a;
        return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable && a.width >= 640 && a.height >= 480;
    };
    bool found = wait_for([&] {
        win = find_named(dpy, DefaultRootWindow(dpy), "catchline", game_sized);
        return win != 0;
    }, seconds);
    // Pictures and mouse positions depend on scale and the offsets, so they are read as soon as
    // the window is known.
    if (found)
        read_view();
    return found;
}

// Appends a line for each named window under w.
static void list_named(Display *dpy, Window w, std::string &out)
{
    char *name = nullptr;
    XWindowAttributes a;
    if (XFetchName(dpy, w, &name) && name && XGetWindowAttributes(dpy, w, &a)) {
        out += std::string(name) + " " + std::to_string(a.width) + "x" + std::to_string(a.height) +
               (a.map_state == IsViewable ? " viewable\n" : " hidden\n");
    }
    if (name)
        XFree(name);
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    if (XQueryTree(dpy, w, &root, &parent, &kids, &n))
        for (unsigned i = 0; i < n; i++)
            list_named(dpy, kids[i], out);
    if (kids)
        XFree(kids);
}

std::string GameWindow::describe_windows()
{
    std::string out = "windows:\n";
    list_named(dpy, DefaultRootWindow(dpy), out);
    return out;
}

void GameWindow::read_view()
{
    XWindowAttributes a;
    if (!win || !XGetWindowAttributes(dpy, win, &a))
        return;
    win_w = a.width;
    win_h = a.height;
    // The largest whole scale that fits, kept within 1 to 8. A 1300x1000 window gives min(2, 2) =
    // 2, so left is (1300 - 1280) / 2 = 10 and top is (1000 - 960) / 2 = 20.
    scale = std::max(1, std::min(8, std::min(win_w / 640, win_h / 480)));
    left = (win_w - 640 * scale) / 2;
    top = (win_h - 480 * scale) / 2;
    Window child;
    // The window's corner in screen coordinates, which xdotool's mousemove needs.
    XTranslateCoordinates(dpy, win, DefaultRootWindow(dpy), 0, 0, &origin_x, &origin_y, &child);
}

bool GameWindow::wait_window_size(int w, int h, double seconds)
{
    return wait_for([&] {
        // Read again at each try, so on success scale, left and top already fit the new size.
        read_view();
        return win_w == w && win_h == h;
    }, seconds);
}

// Pixels of the rectangle (x, y, w, h) of window w, every step-th in each direction.
static area read_area(Display *dpy, Window w, int x, int y, int width, int height, int step)
{
    // Stays empty, with no pixels, when XGetImage fails, for instance because the window is gone.
    area out;
    XImage *img = XGetImage(dpy, w, x, y, width, height, AllPlanes, ZPixmap);
    if (!img)
        return out;
    out.w = width / step;
    out.h = height / step;
    out.px.resize(out.w * out.h);
    for (int r = 0; r < out.h; r++)
        for (int c = 0; c < out.w; c++) {
            unsigned long p = XGetPixel(img, c * step, r * step);
            // On the 24-bit screen SetUp asks for, red is in bits 16 to 23, green in 8 to 15 and
            // blue in 0 to 7: 0x00ff00 gives {0, 255, 0}.
            out.px[r * out.w + c] = rgb{static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                                        static_cast<int>(p & 255)};
        }
    XDestroyImage(img);
    return out;
}

shot GameWindow::grab()
{
    shot s;
    if (!win)
        return s;
    // Takes the top left pixel of each block of scale by scale, so a shot is 640x480 at any window
    // size.
    area a = read_area(dpy, win, left, top, 640 * scale, 480 * scale, scale);
    s.px = std::move(a.px);
    return s;
}

area GameWindow::grab_window()
{
    return win ? read_area(dpy, win, 0, 0, win_w, win_h, 1) : area();
}

// Cuts the picture out of pixels already grabbed, so window and picture show the same moment. It
// uses the offsets of the last read_view; a window too small for them gives an empty shot.
shot GameWindow::picture_in(const area &window) const
{
    shot s;
    if (window.w < left + 640 * scale || window.h < top + 480 * scale)
        return s;
    s.px.reserve(640 * 480);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            s.px.push_back(window.at(left + x * scale, top + y * scale));
    return s;
}

bool GameWindow::holds(const area &window, const shot &s) const
{
    shot picture = picture_in(window);
    return !picture.px.empty() && differing(picture, s) == 0;
}

bool GameWindow::fullscreen_state()
{
    Atom state = XInternAtom(dpy, "_NET_WM_STATE", False);
    Atom full = XInternAtom(dpy, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type;
    int format;
    unsigned long items = 0, after;
    unsigned char *data = nullptr;
    // Reads up to 16 atoms. Xlib returns 32-bit property items as an array of longs, which is why
    // the data can be read as Atom values below.
    XGetWindowProperty(dpy, win, state, 0, 16, False, XA_ATOM, &type, &format, &items, &after, &data);
    bool found = false;
    for (unsigned long i = 0; data && i < items; i++)
        found = found || reinterpret_cast<Atom *>(data)[i] == full;
    if (data)
        XFree(data);
    return found;
}

void GameWindow::start_window_manager()
{
    std::string disp = ":" + std::to_string(display_number);
    wm = start_child([&] {
        setenv("DISPLAY", disp.c_str(), 1);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char *>(nullptr));
    });
    Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    ASSERT_TRUE(wait_for([&] {
        Atom type;
        int format;
        unsigned long items = 0, after;
        unsigned char *data = nullptr;
        // A window manager that follows the EWMH convention sets this property on the root window,
        // so one item there means openbox has started.
        XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                           &after, &data);
        if (data)
            XFree(data);
        return items == 1;
    }, 10)) << "openbox claims the screen";
    // It claims the screen before it handles requests, and a window mapped
    // in between may wait unseen until the next request comes: map probe
    // windows until one is shown.
    bool shown = false;
    for (int round = 0; round < 10 && !shown; round++) {
        Window probe = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(dpy, probe);
        XSync(dpy, False);
        shown = wait_for([&] {
            XWindowAttributes a;
            return XGetWindowAttributes(dpy, probe, &a) && a.map_state == IsViewable;
        }, 1);
        XDestroyWindow(dpy, probe);
        XSync(dpy, False);
    }
    ASSERT_TRUE(shown) << "openbox shows windows";
}

// pred is tried before the clock is looked at, so it runs at least once even with 0 seconds.
bool GameWindow::wait_for(const std::function<bool()> &pred, double seconds)
{
    double end = now() + seconds;
    for (;;) {
        if (pred())
            return true;
        if (now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool GameWindow::wait_shot(const std::function<bool(const shot &)> &pred, double seconds)
{
    return wait_for([&] { return pred(grab()); }, seconds);
}

// Each change replaces s and starts the quiet time again, so on success s is the picture that
// stayed unchanged for still_for seconds.
bool GameWindow::wait_still(shot &s, double still_for, double seconds)
{
    s = grab();
    double since = now();
    return wait_for([&] {
        shot next = grab();
        if (differing(next, s) != 0) {
            s = next;
            since = now();
        }
        return now() - since >= still_for;
    }, seconds);
}

bool GameWindow::shows(const shot &s, const std::string &bmp, int qx, int qy) const
{
    // Of 307200 pixels, at most 307 may differ.
    return match(s, root + "/" + bmp, qx, qy) > 0.999;
}

bool GameWindow::wait_quadrant(const std::string &bmp, int qx, int qy, double seconds)
{
    return wait_shot([&](const shot &s) { return shows(s, bmp, qx, qy); }, seconds);
}

void GameWindow::xdo(const std::string &args)
{
    std::string cmd = "DISPLAY=:" + std::to_string(display_number) + " timeout 20 xdotool " + args;
    int status = std::system(cmd.c_str());
    // timeout exits with 124 when it had to stop the command, which tells a hang from an error of
    // xdotool's own.
    EXPECT_EQ(status, 0) << cmd
                         << (WIFEXITED(status) && WEXITSTATUS(status) == 124 ? ": xdotool did not finish in 20 s" : "");
}

// Leaves the button down whatever the result; the caller releases it, as choose does.
bool GameWindow::press_until(int x, int y, const std::function<bool(const shot &)> &pred, double seconds)
{
    xdo("mousemove " + std::to_string(origin_x + window_x(x)) + " " + std::to_string(origin_y + window_y(y)) +
        " mousedown 1");
    return wait_shot(pred, seconds);
}

bool GameWindow::hold_key_until(const std::string &key, const std::function<bool(const shot &)> &pred,
                                double seconds)
{
    xdo("keydown " + key);
    bool ok = wait_shot(pred, seconds);
    // Released even when the wait failed, so the key does not stay down for the next step.
    xdo("keyup " + key);
    return ok;
}

void GameWindow::open_main_menu()
{
    launch();
    ASSERT_TRUE(find_window()) << game_stderr() << describe_windows();
    ASSERT_TRUE(wait_quadrant("art/menu.bmp", 0, 0)) << "main menu's idle quadrant";
}

void GameWindow::menu_to_level(int d)
{
    choose(MAIN_SHEET, 1, 90, 160);
    ASSERT_TRUE(wait_quadrant(DIFI_SHEET, 0, 0)) << "the difficulty menu";
    // Quadrant 0 of a sheet is the idle one, so difficulty d is hotspot d + 1.
    choose(DIFI_SHEET, d + 1, difficulty_points[d].x, difficulty_points[d].y);
    ASSERT_TRUE(wait_shot([](const shot &s) { return count_colour(s, rgb{0, 0, 255}) > 5000; }, 10))
        << "a level's balls";
}

// Each round needs two things: the trail's head left of x, then the paused look within 5 s. If
// either fails, the round starts over with the focus, and after four rounds the result is false.
bool GameWindow::pause_running_left(int x, const std::function<void()> &pause)
{
    for (int round = 0; round < 4; round++) {
        focus(win);
        if (!hold_key_until("Left", [x](const shot &s) {
                int head = head_left(s);
                return head >= 0 && head < x;
            }))
            continue;
        pause();
        if (wait_shot(paused_look, 5))
            return true;
    }
    return false;
}

void GameWindow::choose(const char *sheet, int k, int x, int y)
{
    // Quadrant corners in a press sheet: idle, then hotspots 1 to 3 held.
    static const int qx[4] = {0, 640, 0, 640};
    static const int qy[4] = {0, 0, 480, 480};
    ASSERT_TRUE(press_until(x, y, [&](const shot &s) { return shows(s, sheet, qx[k], qy[k]); }))
        << sheet << " hotspot " << k << " held";
    // Released only after the held picture was seen, so the game has surely noticed the press
    // before the click ends.
    xdo("mouseup 1");
}

void GameWindow::press_close_button()
{
    // This is the message a window manager sends when its close button is clicked, so closing can
    // be tested with none running.
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = win;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, win, False, NoEventMask, &ev);
    // Xlib queues the event; the flush sends it now, without waiting for an answer.
    XFlush(dpy);
}

int GameWindow::wait_exit(double seconds)
{
    // A process can be reaped only once, so later calls answer from the stored status.
    if (game_status >= 0)
        return game_status;
    int status = reap_within(game, seconds);
    if (status == -1)
        return -1;
    game_signalled = !WIFEXITED(status);
    // A signal is reported as a shell does it: SIGTERM, 15, gives 143. game_signalled tells that
    // apart from a game that exits with 143 itself.
    game_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return game_status;
}

// If the game has ended, this reaps it and stores its status for a later wait_exit.
bool GameWindow::alive()
{
    return wait_exit(0) < 0;
}

std::string GameWindow::game_stderr()
{
    std::ifstream in(err_file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

unsigned long GameWindow::open_other_window()
{
    std::string disp = ":" + std::to_string(display_number);
    other = start_child([&] {
        setenv("DISPLAY", disp.c_str(), 1);
        // The width of 200 is within the 51 to 599 that find_other accepts.
        execlp("xlogo", "xlogo", "-geometry", "200x200+800+500", static_cast<char *>(nullptr));
    });
    return find_other("xlogo", 10);
}

// The window that has the keyboard focus, as the X server says.
static Window focused_window(Display *dpy)
{
    Window has = 0;
    int revert = 0;
    XGetInputFocus(dpy, &has, &revert);
    return has;
}

void GameWindow::focus(unsigned long w)
{
    // A window manager still busy with a switch may hand the focus elsewhere
    // just after: ask again until the server says w has it.
    wait_for([&] {
        // Asking for a window that is not viewable yet is an X error, which ignore_x_errors drops;
        // the next try asks again.
        XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
        XSync(dpy, False);
        return focused_window(dpy) == w;
    }, 2);
}

bool GameWindow::has_focus()
{
    return focused_window(dpy) == win;
}

unsigned long GameWindow::find_other(const std::string &name, double seconds)
{
    Window w = 0;
    wait_for([&] {
        w = find_named(dpy, DefaultRootWindow(dpy), name.c_str(), [&](Window c) {
            XWindowAttributes a;
            // Not the game's window, nor Wine's tiny helper window of the same name.
            return c != win && XGetWindowAttributes(dpy, c, &a) && a.map_state == IsViewable && a.width > 50 &&
                   a.width < 600;
        });
        return w != 0;
    }, seconds);
    // Still 0 when no window matched in time.
    return w;
}

void GameWindow::disconnect()
{
    if (dpy)
        XCloseDisplay(dpy);
    // Null keeps TearDown from closing the connection twice, and win at 0 makes the grabs return
    // empty.
    dpy = nullptr;
    win = 0;
}

void GameWindow::signal_game(int sig)
{
    // Once the game is reaped its pid may belong to another process, so only an unreaped game is
    // signalled.
    if (game > 0 && game_status < 0)
        kill(game, sig);
}

void GameWindow::wait_since_launch(double seconds)
{
    // When the moment has already passed the duration is negative, and sleep_for returns at once.
    std::this_thread::sleep_for(std::chrono::duration<double>(launched_at + seconds - now()));
}

bool GameWindow::game_catches(int sig)
{
    std::ifstream in("/proc/" + std::to_string(game) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 7, "SigCgt:") == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1;
    return false;
}

void GameWindow::watch_top_windows()
{
    // On the root window this mask reports only its direct children, the top-level windows.
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    forget_top_windows();
}

GameWindow::top_windows GameWindow::top_windows_so_far()
{
    // Brings in the events the server has sent so far, so the loop reads them without blocking.
    // What it finds adds up in seen until forget_top_windows.
    XSync(dpy, False);
    while (XPending(dpy)) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        seen.created |= ev.type == CreateNotify;
        seen.mapped |= ev.type == MapNotify;
    }
    return seen;
}

void GameWindow::forget_top_windows()
{
    // True also discards the events still queued, so nothing from before this call is counted
    // later.
    XSync(dpy, True);
    seen = top_windows();
}

void GameWindow::kill_game()
{
    if (game > 0 && game_status < 0) {
        // The copy takes the -1 that end_child writes, so game keeps its pid and game_status marks
        // the end.
        pid_t group = game;
        end_child(group, SIGKILL, 10, "the game");
        game_status = 128 + SIGKILL;
        game_signalled = true;
    }
}

std::vector<rgb> GameWindow::grab_row(int y)
{
    if (!win)
        return {};
    // The strip is scale pixels high and read with step scale, which leaves one row of 640 pixels.
    return read_area(dpy, win, left, top + y * scale, 640 * scale, scale, scale).px;
}

double GameWindow::cpu_seconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces: count fields after its closing parenthesis.
    size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    // Skips the parenthesis and the space after it, so the first field read is number 3. Fields 14
    // and 15 are user and system time in clock ticks: 150 and 50 at 100 ticks a second make 2 s.
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; i++) {
        if (i == 14)
            utime = std::stoull(f);
        if (i == 15)
            stime = std::stoull(f);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int run_without_display(const std::string &args, std::string &out, std::string &err, const std::string &env)
{
    std::string bin = std::getenv("CATCHLINE_BIN") ? std::getenv("CATCHLINE_BIN") : "build/catchline";
    std::string errfile = "/tmp/catchline-options-" + std::to_string(getpid());
    // Without a display the game answers at once; 20 s is a hang.
    std::string cmd = "env -u DISPLAY " + env + " timeout 20 " + bin + " " + args + " 2>" + errfile;
    FILE *p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    // Read to the end before pclose, so the game is never stuck on a full pipe. Both texts are
    // appended to what out and err already hold.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    int status = pclose(p);
    FILE *e = std::fopen(errfile.c_str(), "r");
    while (e && (n = fread(buf, 1, sizeof buf, e)) > 0)
        err.append(buf, n);
    if (e)
        std::fclose(e);
    std::remove(errfile.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
