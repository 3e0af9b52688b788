// Preloaded into the game by the pad tests: a gamepad at /dev/input/js0 on a
// machine that has none. Each open of a node gives the read end of a pipe of
// its own, the joystick ioctls are answered for it, and js_event records
// arrive in every open pipe of the node as the test scripts them through a
// FIFO (CATCHLINE_FAKEPAD names it), one command a line:
//   plug             the pad appears (its nodes exist, open, answer)
//   unplug           it goes: the nodes are gone, reads fail with ENODEV
//   button N V       button N held (1) or let go (0)
//   axis N V         axis N at V, -32767 to 32767
//   tilt N V         axis N of the pad's motion sensors at V
// CATCHLINE_FAKEPAD_PLUGGED=1 starts with the pad plugged in. In the folder
// CATCHLINE_FAKEPAD_LOG names, the file "opens" gets a line at every open of
// js0, and "events" says how many events were sent since the start and how
// many of them the game has read (or closed unread), so a test knows when the
// game has seen a button let go before it presses it again.
//
// CATCHLINE_FAKEPAD_KIND picks the pad, each with its driver's key and axis
// codes as JSIOCGBTNMAP and JSIOCGAXMAP give them (joydev numbers buttons and
// axes in the order of their codes):
//   xbox       (the default) an Xbox 360 pad under xpad: 11 buttons (A 0, B 1,
//              X 2, Y 3, LB 4, RB 5, Back 6, Start 7, Guide 8, the sticks'
//              clicks 9 and 10), axes X, Y, Z (LT), RX, RY, RZ (RT), the hat
//   dualsense  a DualSense under hid-playstation: 13 buttons (Cross 0, Circle
//              1, Triangle 2, Square 3, L1 4, R1 5, L2 6, R2 7, Create 8,
//              Options 9, PS 10, the clicks 11 and 12), the same axes; its
//              motion sensors are a second node, js1, six axes, no button
//   switchpro  a Switch Pro Controller under hid-nintendo: 18 buttons (B 0,
//              A 1, X 2, Y 3, Capture 4, L 5, R 6, ZL 7, ZR 8, minus 9, plus
//              10, Home 11, the clicks 12 and 13, the d-pad 14 to 17 as
//              BTN_DPAD_*), axes X, Y, RX, RY and the d-pad's hat
// A trigger at rest reads -32767, as joydev gives it.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <pthread.h>
#include <stdarg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int TRIGGER_AT_REST = -32767;
const int MOST_KEYS = 32;
const int MOST_AXES = 16;
const int NODE_COUNT = 2;
const int MOST_CLIENTS = 8;

// Plain arrays all through: the constructor below may run before any other
// initialisation of this library.
struct node_kind {
    const char *name;  // null: the pad has no such node
    int key_count;
    std::uint16_t keys[MOST_KEYS];
    int axis_count;
    std::uint8_t axes[MOST_AXES];
};

struct pad_kind {
    const char *kind;
    node_kind nodes[NODE_COUNT];  // js0, js1
};

#define PAD_AXES ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ, ABS_HAT0X, ABS_HAT0Y

const pad_kind KINDS[] = {
    {"xbox",
     {{"Microsoft X-Box 360 pad", 11,
       {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_TL, BTN_TR, BTN_SELECT, BTN_START, BTN_MODE, BTN_THUMBL,
        BTN_THUMBR},
       8, {PAD_AXES}},
      {nullptr, 0, {}, 0, {}}}},
    {"dualsense",
     {{"Sony Interactive Entertainment DualSense Wireless Controller", 13,
       {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_TL, BTN_TR, BTN_TL2, BTN_TR2, BTN_SELECT, BTN_START, BTN_MODE,
        BTN_THUMBL, BTN_THUMBR},
       8, {PAD_AXES}},
      {"Sony Interactive Entertainment DualSense Wireless Controller Motion Sensors", 0, {}, 6,
       {ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ}}}},
    {"switchpro",
     {{"Nintendo Switch Pro Controller", 18,
       {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_Z, BTN_TL, BTN_TR, BTN_TL2, BTN_TR2, BTN_SELECT, BTN_START,
        BTN_MODE, BTN_THUMBL, BTN_THUMBR, BTN_DPAD_UP, BTN_DPAD_DOWN, BTN_DPAD_LEFT, BTN_DPAD_RIGHT},
       6, {ABS_X, ABS_Y, ABS_RX, ABS_RY, ABS_HAT0X, ABS_HAT0Y}},
      {nullptr, 0, {}, 0, {}}}},
};

const char *const NODES[NODE_COUNT] = {"/dev/input/js0", "/dev/input/js1"};
const int MOTION_NODE = 1;

// One open of a node: the game reads one end of a pipe, the fake writes the
// other until the pad is pulled out (write_end -1: reads fail).
struct client {
    bool open;
    int node;
    int read_end;
    int write_end;
    long written;
    long read;
};

pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
const pad_kind *pad = &KINDS[0];
bool plugged = false;
int axis_at[NODE_COUNT][MOST_AXES];
int button_at[NODE_COUNT][MOST_KEYS];
client clients[MOST_CLIENTS];
long sent = 0;   // events sent since the start, and of them read by the game or lost unread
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

// Under the lock: the client reading fd, or null.
client *client_of(int fd)
{
    for (client &c : clients)
        if (c.open && fd >= 0 && c.read_end == fd)
            return &c;
    return nullptr;
}

// Under the lock: what a client never read is lost with it, as a closed or
// pulled-out pad's is.
void lose_unread(client &c)
{
    taken += c.written - c.read;
    c.read = c.written;
    if (c.write_end >= 0)
        real_close(c.write_end);
    c.write_end = -1;
}

void send_to(client &c, int type, int number, int value)
{
    if (c.write_end < 0)
        return;
    js_event e;
    e.time = now_ms();
    e.value = static_cast<short>(value);
    e.type = static_cast<unsigned char>(type);
    e.number = static_cast<unsigned char>(number);
    if (write(c.write_end, &e, sizeof e) != static_cast<ssize_t>(sizeof e))
        std::fprintf(stderr, "fakepad: event lost\n");
    c.written++;
    sent++;
}

// Under the lock: an event to every open pipe of the node.
void send(int node, int type, int number, int value)
{
    for (client &c : clients)
        if (c.open && c.node == node)
            send_to(c, type, number, value);
    log_events();
}

bool node_exists(int node)
{
    return node >= 0 && node < NODE_COUNT && pad->nodes[node].name;
}

// Under the lock: a fresh pipe whose first records are the node's whole state.
int open_pad(int node)
{
    client *c = std::find_if(clients, clients + MOST_CLIENTS, [](const client &k) { return !k.open; });
    int ends[2];
    if (c == clients + MOST_CLIENTS || pipe(ends) != 0)
        return -1;
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    *c = {true, node, ends[0], ends[1], 0, 0};
    const node_kind &kind = pad->nodes[node];
    for (int a = 0; a < kind.axis_count; a++)
        send_to(*c, JS_EVENT_AXIS | JS_EVENT_INIT, a, axis_at[node][a]);
    for (int b = 0; b < kind.key_count; b++)
        send_to(*c, JS_EVENT_BUTTON | JS_EVENT_INIT, b, button_at[node][b]);
    log_events();
    if (node == 0)
        log_line("opens", "a", "open\n");
    return ends[0];
}

// Under the lock: "name N V" for one node's axes (or its buttons).
void set_input(int node, bool buttons, const char *line, const char *format)
{
    int n = 0;
    int v = 0;
    if (!node_exists(node) || std::sscanf(line, format, &n, &v) != 2)
        return;
    const node_kind &kind = pad->nodes[node];
    if (n < 0 || n >= (buttons ? kind.key_count : kind.axis_count))
        return;
    if (buttons)
        button_at[node][n] = v;
    else
        axis_at[node][n] = v;
    send(node, buttons ? JS_EVENT_BUTTON : JS_EVENT_AXIS, n, v);
}

void obey(const char *line)
{
    pthread_mutex_lock(&lock);
    if (std::strncmp(line, "plug", 4) == 0) {
        plugged = true;
    } else if (std::strncmp(line, "unplug", 6) == 0) {
        plugged = false;
        for (client &c : clients)
            if (c.open)
                lose_unread(c);
        log_events();
    } else if (std::strncmp(line, "button", 6) == 0) {
        set_input(0, true, line, "button %d %d");
    } else if (std::strncmp(line, "axis", 4) == 0) {
        set_input(0, false, line, "axis %d %d");
    } else if (std::strncmp(line, "tilt", 4) == 0) {
        set_input(MOTION_NODE, false, line, "tilt %d %d");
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

bool is_trigger(std::uint8_t code)
{
    return code == ABS_Z || code == ABS_RZ;
}

// The pad at rest: every button up, every axis centred but the triggers.
void choose_pad(const char *kind)
{
    for (const pad_kind &k : KINDS)
        if (kind && std::strcmp(kind, k.kind) == 0)
            pad = &k;
    for (int n = 0; n < NODE_COUNT; n++)
        for (int a = 0; a < pad->nodes[n].axis_count; a++)
            axis_at[n][a] = n == 0 && is_trigger(pad->nodes[n].axes[a]) ? TRIGGER_AT_REST : 0;
}

__attribute__((constructor)) void start()
{
    choose_pad(std::getenv("CATCHLINE_FAKEPAD_KIND"));
    plugged = std::getenv("CATCHLINE_FAKEPAD_PLUGGED") != nullptr;
    const char *path = std::getenv("CATCHLINE_FAKEPAD");
    pthread_t t;
    if (path && pthread_create(&t, nullptr, listen_for_commands, const_cast<char *>(path)) == 0)
        pthread_detach(t);
}

// The node the path names, or -1 when it is none of the pad's.
int node_at(const char *path)
{
    for (int n = 0; path && n < NODE_COUNT; n++)
        if (std::strcmp(path, NODES[n]) == 0 && node_exists(n))
            return n;
    return -1;
}

int open_node(int node)
{
    pthread_mutex_lock(&lock);
    int fd = plugged ? open_pad(node) : -1;
    pthread_mutex_unlock(&lock);
    if (fd < 0)
        errno = ENOENT;
    return fd;
}

// A map's answer as joydev gives it: as much of it as the caller has room for.
template <typename T> int answer_map(unsigned long request, void *arg, const T *codes, int count, size_t room)
{
    std::vector<T> map(room, 0);
    std::copy(codes, codes + count, map.begin());
    size_t len = std::min<size_t>(_IOC_SIZE(request), room * sizeof(T));
    std::memcpy(arg, map.data(), len);
    return static_cast<int>(len);
}

bool is_request(unsigned long request, unsigned long like)
{
    return _IOC_TYPE(request) == _IOC_TYPE(like) && _IOC_NR(request) == _IOC_NR(like);
}

int answer_ioctl(const node_kind &node, unsigned long request, void *arg)
{
    if (request == JSIOCGVERSION) {
        *static_cast<unsigned *>(arg) = JS_VERSION;
        return 0;
    }
    if (request == JSIOCGAXES) {
        *static_cast<unsigned char *>(arg) = static_cast<unsigned char>(node.axis_count);
        return 0;
    }
    if (request == JSIOCGBUTTONS) {
        *static_cast<unsigned char *>(arg) = static_cast<unsigned char>(node.key_count);
        return 0;
    }
    if (is_request(request, JSIOCGNAME(0))) {
        std::snprintf(static_cast<char *>(arg), _IOC_SIZE(request), "%s", node.name);
        return static_cast<int>(std::min<size_t>(std::strlen(node.name) + 1, _IOC_SIZE(request)));
    }
    if (is_request(request, JSIOCGAXMAP))
        return answer_map(request, arg, node.axes, node.axis_count, ABS_CNT);
    if (is_request(request, JSIOCGBTNMAP))
        return answer_map(request, arg, node.keys, node.key_count, KEY_MAX - BTN_MISC + 1);
    errno = EINVAL;
    return -1;
}

}  // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    int node = node_at(path);
    if (node >= 0)
        return open_node(node);
    va_list ap;
    va_start(ap, flags);
    mode_t mode = va_arg(ap, mode_t);
    va_end(ap);
    return real<int (*)(const char *, int, ...)>("open")(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    int node = node_at(path);
    if (node >= 0)
        return open_node(node);
    va_list ap;
    va_start(ap, flags);
    mode_t mode = va_arg(ap, mode_t);
    va_end(ap);
    return real<int (*)(const char *, int, ...)>("open64")(path, flags, mode);
}

int access(const char *path, int mode)
{
    if (node_at(path) >= 0) {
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
    client *c = client_of(fd);
    int node = c ? c->node : -1;
    pthread_mutex_unlock(&lock);
    if (node >= 0)
        return answer_ioctl(pad->nodes[node], request, arg);
    static const auto i = real<int (*)(int, unsigned long, void *)>("ioctl");
    return i(fd, request, arg);
}

// Reads of the pad: ENODEV once it is pulled out, and counted.
static ssize_t read_counted(ssize_t (*r)(int, void *, size_t), int fd, void *buf, size_t count)
{
    pthread_mutex_lock(&lock);
    client *c = client_of(fd);
    bool dead = c && c->write_end < 0;
    pthread_mutex_unlock(&lock);
    if (dead) {
        errno = ENODEV;
        return -1;
    }
    ssize_t got = r(fd, buf, count);
    if (got > 0) {
        pthread_mutex_lock(&lock);
        c = client_of(fd);
        if (c) {
            long events = got / static_cast<ssize_t>(sizeof(js_event));
            c->read += events;
            taken += events;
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
    client *c = client_of(fd);
    if (c) {
        lose_unread(*c);
        c->open = false;
        log_events();
    }
    pthread_mutex_unlock(&lock);
    return real_close(fd);
}

}
