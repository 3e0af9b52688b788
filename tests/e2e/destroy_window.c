/* Built for Windows by tests/windows_test.sh: sends WM_DESTROY to the game's
   window from another program, as a session tool might; the game did not ask
   for it. Exits 0 once sent, 1 when no visible window called catchline shows
   within 10 s. */
#include <windows.h>

static HWND found;

static BOOL CALLBACK look_at(HWND w, LPARAM unused)
{
    char title[32];
    (void)unused;
    if (IsWindowVisible(w) && GetWindowTextA(w, title, sizeof title) && lstrcmpA(title, "catchline") == 0) {
        found = w;
        return FALSE;
    }
    return TRUE;
}

int main(void)
{
    for (int i = 0; i < 100 && !found; i++) {
        EnumWindows(look_at, 0);
        if (!found)
            Sleep(100);
    }
    return found && PostMessageA(found, WM_DESTROY, 0, 0) ? 0 : 1;
}
