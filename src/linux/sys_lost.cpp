// The window taken away under X11: destroyed by another program (a session
// tool, xdotool's windowclose), the connection to the X server broken, or an X
// error about the game's window. Xlib's own handlers would exit from inside
// Xlib with Allegro's lock held, and the exit's shut-down of Allegro then waited
// for that lock for ever (or aborted on the dead connection): these only note it.
#include "platform/sys_lost.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xlibint.h>

#include <atomic>

static void (*lost_handler)() = nullptr;
static Bool (*wire_to_event)(Display *, XEvent *, xEvent *) = nullptr;
static std::atomic<int> watching{0};
static std::atomic<int> connection_gone{0};

static void note_lost()
{
    if (watching.load() && lost_handler)
        lost_handler();
}

// Allegro changes these only under its lock, and a window of an earlier mode
// is never asked about again: an id that matches is the window on the screen.
static int is_game_window(XID id)
{
    return id != None && (id == _xwin.window || id == _xwin.wm_window);
}

// Errors about anything else than the game's window leave it running: the
// request simply failed.
static int on_x_error(Display *, XErrorEvent *e)
{
    if ((e->error_code == BadWindow || e->error_code == BadDrawable) && is_game_window(e->resourceid))
        note_lost();
    return 0;
}

static int on_connection_broken(Display *)
{
    connection_gone.store(1);
    note_lost();
    return 0;
}

// Called where Xlib would exit. Xlib took the display's user lock for that exit,
// which never comes: handed back, so another thread's next Xlib call returns
// (every call fails at once on a dead connection) instead of waiting for ever.
static void keep_running(Display *dpy, void *)
{
    XUnlockDisplay(dpy);
}

// Every DestroyNotify passes here as Xlib reads it from the connection, on
// whichever thread reads, before Allegro takes it from the queue and drops it.
// An idle screen sends the window nothing, so no error would ever tell it that
// the window is gone; and a look at the queue could come after Allegro's.
static Bool read_destroy_notify(Display *dpy, XEvent *e, xEvent *wire)
{
    Bool kept = wire_to_event(dpy, e, wire);
    if (e->type == DestroyNotify && is_game_window(e->xdestroywindow.window))
        note_lost();
    return kept;
}

void sys_watch_window_lost(void (*on_lost)())
{
    lost_handler = on_lost;
    watching.store(1);
    XLOCK();
    XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_connection_broken);
    XSetIOErrorExitHandler(_xwin.display, keep_running, nullptr);
    if (!wire_to_event)
        wire_to_event = XESetWireToEvent(_xwin.display, DestroyNotify, read_destroy_notify);
    XUNLOCK();
}

// The handlers stay: Allegro's shut-down still speaks about a window that may
// be gone, and must not be ended by Xlib.
void sys_unwatch_window_lost()
{
    watching.store(0);
}

int sys_window_system_gone()
{
    return connection_gone.load();
}
