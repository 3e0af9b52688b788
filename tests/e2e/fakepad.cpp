// Preloaded into the game by the pad tests: a gamepad at /dev/input/js0 on a
// machine that has none. Opening the node gives the read end of a pipe, the
// joystick ioctls are answered for it, and js_event records arrive in the pipe
// as the test scripts them through a FIFO (CATCHLINE_FAKEPAD names it), one
// command a line:
//   plug             the pad appears (the node exists, opens, answers)
//   unplug           it goes: the node is gone, reads fail with ENODEV
//   button N V       button N held (1) or let go (0)
//   axis N V         axis N at V, -32767 to 32767
// CATCHLINE_FAKEPAD_PLUGGED=1 starts with the pad plugged in. In the folder
// CATCHLINE_FAKEPAD_LOG names, the file "opens" gets a line at every open of
// the node, and "events" says how many events were sent since the start and
// how many of them the game has read, so a test knows when the game has seen
// a button let go before it presses it again.
// The pad is laid out as the common Xbox-style one: 8 axes (left stick 0 and
// 1, the d-pad 6 and 7) and 11 buttons (A 0, B 1, Back 6, Start 7).
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <pthread.h>
#include <stdarg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char NODE[] = "/dev/input/js0";
const int AXES = 8;
const int BUTTONS = 11;
const char NAME[] = "catchline test pad";

pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
bool plugged = false;
int axis_at[AXES];
int button_at[BUTTONS];
int pad_read = -1;   // the game's end of the pipe, -1 when not open
int pad_write = -1;
bool gone = false;   // the open pad was pulled out
long sent = 0;       // events sent since the start, and of them read by the game
long taken = 0;

template <typename F> F real(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int real_close(int fd)
{
    static const auto c = real<int (*)(int)>("close");
    return c(fd);
}

unsigned now_ms()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<unsigned>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

void log_line(const char *name, const char *mode, const char *line)
{
    const char *dir = std::getenv("CATCHLINE_FAKEPAD_LOG");
    if (!dir)
        return;
    std::string path = std::string(dir) + "/" + name;
    FILE *f = std::fopen(path.c_str(), mode);
    if (f) {
        std::fputs(line, f);
        std::fclose(f);
    }
}

// Under the lock.
void log_events()
{
    char line[64];
    std::snprintf(line, sizeof line, "%ld %ld\n", sent, taken);
    log_line("events", "w", line);
}

void send(int type, int number, int value)
{
    if (pad_write < 0)
        return;
    js_event e;
    e.time = now_ms();
    e.value = static_cast<short>(value);
    e.type = static_cast<unsigned char>(type);
    e.number = static_cast<unsigned char>(number);
    if (write(pad_write, &e, sizeof e) != static_cast<ssize_t>(sizeof e))
        std::fprintf(stderr, "fakepad: event lost\n");
    sent++;
    log_events();
}

// Under the lock: a fresh pipe whose first records are the pad's whole state.
int open_pad()
{
    int ends[2];
    if (pipe(ends) != 0)
        return -1;
    if (pad_write >= 0)
        real_close(pad_write);
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    pad_read = ends[0];
    pad_write = ends[1];
    gone = false;
    // What the old pipe still held is lost with it, as a pulled-out pad's is.
    taken = sent;
    for (int a = 0; a < AXES; a++)
        send(JS_EVENT_AXIS | JS_EVENT_INIT, a, axis_at[a]);
    for (int b = 0; b < BUTTONS; b++)
        send(JS_EVENT_BUTTON | JS_EVENT_INIT, b, button_at[b]);
    log_line("opens", "a", "open\n");
    return pad_read;
}

void obey(const char *line)
{
    int n = 0;
    int v = 0;
    pthread_mutex_lock(&lock);
    if (std::strncmp(line, "plug", 4) == 0) {
        plugged = true;
    } else if (std::strncmp(line, "unplug", 6) == 0) {
        plugged = false;
        gone = pad_read >= 0;
        if (pad_write >= 0)
            real_close(pad_write);
        pad_write = -1;
    } else if (std::sscanf(line, "button %d %d", &n, &v) == 2 && n >= 0 && n < BUTTONS) {
        button_at[n] = v;
        send(JS_EVENT_BUTTON, n, v);
    } else if (std::sscanf(line, "axis %d %d", &n, &v) == 2 && n >= 0 && n < AXES) {
        axis_at[n] = v;
        send(JS_EVENT_AXIS, n, v);
    }
    pthread_mutex_unlock(&lock);
}

void *listen_for_commands(void *path)
{
    // Open for reading and writing: the FIFO never reads as ended between two
    // of the test's writes.
    FILE *f = std::fopen(static_cast<const char *>(path), "r+");
    if (!f)
        return nullptr;
    char line[128];
    while (std::fgets(line, sizeof line, f))
        obey(line);
    return nullptr;
}

__attribute__((constructor)) void start()
{
    plugged = std::getenv("CATCHLINE_FAKEPAD_PLUGGED") != nullptr;
    const char *path = std::getenv("CATCHLINE_FAKEPAD");
    pthread_t t;
    if (path && pthread_create(&t, nullptr, listen_for_commands, const_cast<char *>(path)) == 0)
        pthread_detach(t);
}

bool is_node(const char *path)
{
    return path && std::strcmp(path, NODE) == 0;
}

int open_node()
{
    pthread_mutex_lock(&lock);
    int fd = plugged ? open_pad() : -1;
    pthread_mutex_unlock(&lock);
    if (fd < 0)
        errno = ENOENT;
    return fd;
}

int answer_ioctl(unsigned long request, void *arg)
{
    if (request == JSIOCGVERSION) {
        *static_cast<unsigned *>(arg) = JS_VERSION;
        return 0;
    }
    if (request == JSIOCGAXES) {
        *static_cast<unsigned char *>(arg) = AXES;
        return 0;
    }
    if (request == JSIOCGBUTTONS) {
        *static_cast<unsigned char *>(arg) = BUTTONS;
        return 0;
    }
    if (_IOC_TYPE(request) == 'j' && _IOC_NR(request) == _IOC_NR(JSIOCGNAME(0))) {
        std::snprintf(static_cast<char *>(arg), _IOC_SIZE(request), "%s", NAME);
        return static_cast<int>(std::strlen(NAME));
    }
    errno = EINVAL;
    return -1;
}

}  // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    if (is_node(path))
        return open_node();
    va_list ap;
    va_start(ap, flags);
    mode_t mode = va_arg(ap, mode_t);
    va_end(ap);
    return real<int (*)(const char *, int, ...)>("open")(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    if (is_node(path))
        return open_node();
    va_list ap;
    va_start(ap, flags);
    mode_t mode = va_arg(ap, mode_t);
    va_end(ap);
    return real<int (*)(const char *, int, ...)>("open64")(path, flags, mode);
}

int access(const char *path, int mode)
{
    if (is_node(path)) {
        pthread_mutex_lock(&lock);
        bool there = plugged;
        pthread_mutex_unlock(&lock);
        if (!there)
            errno = ENOENT;
        return there ? 0 : -1;
    }
    static const auto a = real<int (*)(const char *, int)>("access");
    return a(path, mode);
}

int ioctl(int fd, unsigned long request, ...)
{
    va_list ap;
    va_start(ap, request);
    void *arg = va_arg(ap, void *);
    va_end(ap);
    pthread_mutex_lock(&lock);
    bool ours = fd >= 0 && fd == pad_read;
    pthread_mutex_unlock(&lock);
    if (ours)
        return answer_ioctl(request, arg);
    static const auto i = real<int (*)(int, unsigned long, void *)>("ioctl");
    return i(fd, request, arg);
}

// Reads of the pad: ENODEV once it is pulled out, and counted.
static ssize_t read_counted(ssize_t (*r)(int, void *, size_t), int fd, void *buf, size_t count)
{
    pthread_mutex_lock(&lock);
    bool dead = fd >= 0 && fd == pad_read && gone;
    pthread_mutex_unlock(&lock);
    if (dead) {
        errno = ENODEV;
        return -1;
    }
    ssize_t got = r(fd, buf, count);
    if (got > 0) {
        pthread_mutex_lock(&lock);
        if (fd == pad_read) {
            taken += got / static_cast<ssize_t>(sizeof(js_event));
            log_events();
        }
        pthread_mutex_unlock(&lock);
    }
    return got;
}

ssize_t read(int fd, void *buf, size_t count)
{
    static const auto r = real<ssize_t (*)(int, void *, size_t)>("read");
    return read_counted(r, fd, buf, count);
}

int close(int fd)
{
    pthread_mutex_lock(&lock);
    if (fd >= 0 && fd == pad_read) {
        if (pad_write >= 0)
            real_close(pad_write);
        pad_read = -1;
        pad_write = -1;
        gone = false;
    }
    pthread_mutex_unlock(&lock);
    return real_close(fd);
}

}
