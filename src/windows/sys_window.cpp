// The desktop window on Windows: full screen is a borderless window covering the
// desktop from its origin; no video mode changes.
#include "platform/sys_window.h"

#include <allegro.h>
#include <winalleg.h>

#include <atomic>
#include <climits>

#include "windows/console.h"
#include "windows/window_lost.h"

// Raised while the window is to cover the desktop, and while a new mode is
// being set; read on Allegro's window thread.
static std::atomic<int> desktop_sized{0};
static std::atomic<int> mode_changing{0};
static int had_focus = 0;  // the window was in the foreground before the new mode

// Allegro opens every mode in a framed window, and Windows keeps a framed window
// within the screen unless told otherwise: a mode the size of the desktop would fail.
static void lift_size_limit(LPARAM info)
{
    MINMAXINFO *limits = reinterpret_cast<MINMAXINFO *>(info);
    limits->ptMaxTrackSize.x = SHRT_MAX;
    limits->ptMaxTrackSize.y = SHRT_MAX;
}

// Allegro's window procedure hands every message here first; 0 ends it there.
// A new mode can take the focus from the window and give it back. Allegro's
// answer to either waits for the lock that the game's thread holds while it
// waits for the window's thread to set the mode: the game would hang. Those
// messages are held back from Allegro; sys_restore_focus settles the focus once
// the mode is set.
static int window_message(HWND, UINT message, WPARAM, LPARAM info, int *result)
{
    if (message == WM_DESTROY)
        window_destroyed();
    if (message == WM_GETMINMAXINFO && desktop_sized.load()) {
        lift_size_limit(info);
        *result = 0;
        return 0;
    }
    if (message == WM_ACTIVATE && mode_changing.load()) {
        *result = 0;
        return 0;
    }
    return 1;
}

void sys_save_focus()
{
    had_focus = GetForegroundWindow() == win_get_window();
    mode_changing.store(1);
}

// Tells Allegro where the focus is now, as the activations it missed would
// have: it takes the keyboard and the mouse again, and the focus callbacks
// learn of it.
void sys_restore_focus(int (*)())
{
    HWND wnd = win_get_window();
    mode_changing.store(0);
    if (had_focus)
        SetForegroundWindow(wnd);
    SendMessage(wnd, WM_ACTIVATE, GetForegroundWindow() == wnd ? WA_ACTIVE : WA_INACTIVE, 0);
}

void sys_prepare_window(int fullscreen)
{
    static int hooked = 0;
    if (!hooked) {
        win_set_msg_pre_proc(window_message);
        hooked = 1;
    }
    leave_console();
    desktop_sized.store(fullscreen);
}

// The window loses its frame; the next mode gets the frame back from Allegro.
void sys_enter_fullscreen(int w, int h)
{
    HWND wnd = win_get_window();
    SetWindowLong(wnd, GWL_STYLE, (GetWindowLong(wnd, GWL_STYLE) & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
    SetWindowPos(wnd, HWND_TOP, 0, 0, w, h, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

// Under Wine, a picture sent just after a new window mode can vanish (the window
// shows black until those pixels change again) and Allegro's repaint does not
// bring it back, nor does Wine tell the game; real Windows repaints from
// Allegro's copy.
int sys_window_keeps_picture()
{
    static const int wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    return !wine;
}

// DirectDraw's screen is no memory of ours: the display blits.
int sys_screen_writable()
{
    return 0;
}

void sys_send_screen_area(int, int, int, int) {}
