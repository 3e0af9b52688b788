// Preloaded into the game by tools/measure_frames: notes, on the monotonic
// clock, every rest the game calls (its start, its end, the milliseconds
// asked), the select inside it that really sleeps (the microseconds asked), and
// every picture sent to the X server (its bytes), then writes them to the file
// named by CATCHLINE_PROBE_LOG when the game ends. Works with any build of the
// game, so two builds are measured the same way. Not part of the game.
#include <dlfcn.h>
#include <sys/select.h>
#include <time.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

// One thing the game did: a letter and two numbers (what they are depends on it).
struct event {
    char kind;  // 'r' rest, 's' select inside a rest, 'p' a picture put
    long long t0, t1;  // ns: start and end (a put: both its start)
    long long value;   // ms asked (rest), us asked (select), bytes (put)
};

// An hour of HARD play is 1.8 million frames: room enough for the runs measured.
const int MAX_EVENTS = 4000000;
event *events = nullptr;
int count = 0;
thread_local bool in_rest = false;

long long now_ns()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

void note(char kind, long long t0, long long t1, long long value)
{
    if (!events)
        events = static_cast<event *>(std::calloc(MAX_EVENTS, sizeof(event)));
    // The game's thread rests; Allegro's own threads may put pictures (exposes).
    int i = __atomic_fetch_add(&count, 1, __ATOMIC_RELAXED);
    if (events && i < MAX_EVENTS)
        events[i] = {kind, t0, t1, value};
}

template <typename F>
F next(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

long long image_bytes(const XImage *image, unsigned w, unsigned h)
{
    return static_cast<long long>(w) * h * image->bits_per_pixel / 8;
}

__attribute__((destructor)) void write_log()
{
    const char *path = std::getenv("CATCHLINE_PROBE_LOG");
    if (!path || !events)
        return;
    FILE *f = std::fopen(path, "w");
    if (!f)
        return;
    int n = count < MAX_EVENTS ? count : MAX_EVENTS;
    for (int i = 0; i < n; i++)
        std::fprintf(f, "%c %lld %lld %lld\n", events[i].kind, events[i].t0, events[i].t1, events[i].value);
    std::fclose(f);
}

}  // namespace

extern "C" {

void rest(unsigned int ms)
{
    static auto real = next<void (*)(unsigned int)>("rest");
    in_rest = true;
    long long t0 = now_ns();
    real(ms);
    note('r', t0, now_ns(), ms);
    in_rest = false;
}

int select(int n, fd_set *r, fd_set *w, fd_set *e, timeval *timeout)
{
    static auto real = next<int (*)(int, fd_set *, fd_set *, fd_set *, timeval *)>("select");
    if (!in_rest || !timeout)
        return real(n, r, w, e, timeout);
    long long asked = timeout->tv_sec * 1000000LL + timeout->tv_usec;
    long long t0 = now_ns();
    int result = real(n, r, w, e, timeout);
    note('s', t0, now_ns(), asked);
    return result;
}

int XPutImage(Display *dpy, Drawable d, GC gc, XImage *image, int sx, int sy, int dx, int dy, unsigned w, unsigned h)
{
    static auto real = next<int (*)(Display *, Drawable, GC, XImage *, int, int, int, int, unsigned, unsigned)>(
        "XPutImage");
    long long t = now_ns();
    note('p', t, t, image_bytes(image, w, h));
    return real(dpy, d, gc, image, sx, sy, dx, dy, w, h);
}

Bool XShmPutImage(Display *dpy, Drawable d, GC gc, XImage *image, int sx, int sy, int dx, int dy, unsigned w,
                  unsigned h, Bool send_event)
{
    static auto real = next<Bool (*)(Display *, Drawable, GC, XImage *, int, int, int, int, unsigned, unsigned, Bool)>(
        "XShmPutImage");
    long long t = now_ns();
    note('p', t, t, image_bytes(image, w, h));
    return real(dpy, d, gc, image, sx, sy, dx, dy, w, h, send_event);
}

}  // extern "C"
