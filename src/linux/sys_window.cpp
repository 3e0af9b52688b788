// The desktop window under X11: full screen is the window manager's EWMH state,
// or without a window manager a desktop-sized window at the origin.
#include "platform/sys_window.h"

#include <allegro.h>
#include <X11/Xatom.h>
#include <xalleg.h>

#include <chrono>
#include <cstring>
#include <thread>

// How long a full-screen switch waits for the keyboard focus to come back.
static const int FOCUS_SETTLE_MS = 300;

static int had_focus = 0;

// 1 when an EWMH window manager runs: it then owns the full-screen state.
static int window_manager_present()
{
    Atom check = XInternAtom(_xwin.display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long items, left;
    unsigned char *data = NULL;
    int found = XGetWindowProperty(_xwin.display, XDefaultRootWindow(_xwin.display), check, 0, 1, False,
                                   XA_WINDOW, &type, &format, &items, &left, &data) == Success &&
                items == 1;
    if (data)
        XFree(data);
    return found;
}

static void ask_window_manager(int add)
{
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = _xwin.wm_window;
    e.xclient.message_type = XInternAtom(_xwin.display, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = add;
    e.xclient.data.l[1] = XInternAtom(_xwin.display, "_NET_WM_STATE_FULLSCREEN", False);
    e.xclient.data.l[3] = 1;  // a normal program asks
    XSendEvent(_xwin.display, XDefaultRootWindow(_xwin.display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// A new window mode unmaps the window, and without a window manager nobody
// gives the keyboard back: the game does, if it had it.
void sys_save_focus()
{
    Window focus;
    int revert;
    XLOCK();
    XGetInputFocus(_xwin.display, &focus, &revert);
    had_focus = focus == _xwin.wm_window || focus == _xwin.window;
    XUNLOCK();
}

void sys_restore_focus(int (*in_background)())
{
    XWindowAttributes a;
    XLOCK();
    if (had_focus && XGetWindowAttributes(_xwin.display, _xwin.wm_window, &a) && a.map_state == IsViewable)
        XSetInputFocus(_xwin.display, _xwin.wm_window, RevertToParent, CurrentTime);
    XSync(_xwin.display, False);
    XUNLOCK();
    // The focus left with the old window mode: let Allegro's thread hear of its
    // return before play looks, or a full-screen switch would pause the game.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(FOCUS_SETTLE_MS);
    while (had_focus && in_background() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void sys_enter_fullscreen(int, int)
{
    XLOCK();
    if (window_manager_present())
        ask_window_manager(1);
    else
        XMoveWindow(_xwin.display, _xwin.wm_window, 0, 0);
    XSync(_xwin.display, False);
    XUNLOCK();
}

// Nothing to do before a new mode: leaving full screen unmaps the window for its
// new size, which ends the state already.
void sys_prepare_window(int) {}

int sys_window_keeps_picture()
{
    return 1;
}

// Allegro's X11 screen is a bitmap in memory (the shared image itself when its
// format is the server's) that a blit fills and then sends with this function
// of Allegro's X11 driver: exported by the library, though no header declares it.
extern "C" void _xwin_update_screen(int x, int y, int w, int h);

int sys_screen_writable()
{
    return gfx_driver && gfx_driver->id == GFX_XWINDOWS && is_linear_bitmap(screen);
}

void sys_send_screen_area(int x, int y, int w, int h)
{
    _xwin_update_screen(x, y, w, h);
}
