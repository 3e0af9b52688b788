#include "screens/pressmenu.h"

#include "art/artload.h"
#include "display/display.h"
#include "program/quit.h"
#include "rules/geometry.h"
#include "screens/idlepause.h"

static int left_held()
{
    return mouse_b & 1;
}

static int pointer_in(const hotspot &s)
{
    int x = pointer_x();
    int y = pointer_y();
    return x >= 0 && y >= 0 && inside(x, y, s.l, s.r, s.t, s.b);
}

// Quadrant k (0 idle, 1 to 3 the held hotspots) sits at ((k % 2) * 640, (k / 2) * 480).
static void show_quadrant(const pressmenu &m, int k)
{
    blit(m.sheet, m.out, (k % 2) * 640, (k / 2) * 480, 0, 0, 640, 480);
}

pressmenu open_menu(const char *path, const hotspot *spots, BITMAP *out)
{
    pressmenu m;
    m.sheet = load_picture(path, 1280, 960);
    m.spots = spots;
    m.armed = 0;
    m.out = out;
    return m;
}

void close_menu(pressmenu &m)
{
    destroy_bitmap(m.sheet);
    m.sheet = NULL;
}

int menu_step(pressmenu &m, int &choice)
{
    // The mouse is read afresh at every test, as the driver updates it meanwhile.
    for (int k = 0; k < MENU_HOTSPOTS; k++) {
        if (pointer_in(m.spots[k]) && left_held()) {
            show_quadrant(m, k + 1);
            m.armed = 1;
            return 0;
        }
    }
    for (int k = 0; k < MENU_HOTSPOTS; k++) {
        if (pointer_in(m.spots[k]) && !left_held() && m.armed) {
            choice = m.spots[k].value;
            return 1;
        }
    }
    show_quadrant(m, 0);
    m.armed = 0;
    return 0;
}

int run_menu(const char *path, const hotspot *spots, int (*step)(pressmenu &, int &), int none)
{
    // Asked to end between two screens: not even the picture is loaded.
    if (quit_requested)
        return none;
    pressmenu m = open_menu(path, spots, game_picture());
    int choice = none;
    while (!step(m, choice))
        idle_pause();
    close_menu(m);
    return choice;
}
