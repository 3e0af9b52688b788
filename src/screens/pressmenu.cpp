#include "screens/pressmenu.h"

#include "display/display.h"
#include "program/input.h"
#include "program/quit.h"
#include "rules/geometry.h"
#include "screens/idlepause.h"
#include "screens/screenart.h"
#include "sound/sound.h"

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
    end_highlight();
    destroy_bitmap(m.sheet);
    m.sheet = NULL;
}

// The keys and buttons that move the highlight or choose.
static const int MENU_ACTIONS = ACT_DIRECTIONS | ACT_NEXT | ACT_PREV | ACT_CHOOSE;

// The hotspot after lit as the pressed actions move it, round the table.
static int moved(int lit, int pressed)
{
    if (pressed & (ACT_DOWN | ACT_RIGHT | ACT_NEXT))
        return (lit + 1) % MENU_HOTSPOTS;
    if (pressed & (ACT_UP | ACT_LEFT | ACT_PREV))
        return (lit + MENU_HOTSPOTS - 1) % MENU_HOTSPOTS;
    return lit;
}

// Keys and pads: returns 1 with choice set when the highlighted hotspot is chosen.
static int key_step(pressmenu &m, int &choice)
{
    // A hand back on the mouse takes the menu from the keys.
    if (mouse_x != m.px || mouse_y != m.py)
        m.lit = NOT_LIT;
    m.px = mouse_x;
    m.py = mouse_y;
    int pressed = take_pressed(MENU_ACTIONS);
    if (!pressed)
        return 0;
    if (m.lit == NOT_LIT) {
        m.lit = 0;
        play_effect(EFFECT_MOVE);
        return 0;
    }
    if (pressed & ACT_CHOOSE) {
        choice = m.spots[m.lit].value;
        play_effect(EFFECT_CHOOSE);
        return 1;
    }
    int lit = moved(m.lit, pressed);
    if (lit != m.lit)
        play_effect(EFFECT_MOVE);
    m.lit = lit;
    return 0;
}

// Press test, release test, idle step, as menu_step says.
static int pointer_step(pressmenu &m, int &choice)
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
            play_effect(EFFECT_CHOOSE);
            return 1;
        }
    }
    show_quadrant(m, 0);
    m.armed = 0;
    return 0;
}

int menu_step(pressmenu &m, int &choice)
{
    if (key_step(m, choice) || pointer_step(m, choice))
        return 1;
    if (m.lit == NOT_LIT) {
        end_highlight();
    } else {
        const hotspot &s = m.spots[m.lit];
        show_highlight(s.l, s.t, s.r, s.b);
    }
    return 0;
}

int run_menu(const char *path, const hotspot *spots, int (*step)(pressmenu &, int &), int none)
{
    // Asked to end between two screens: not even the picture is loaded.
    if (quit_requested)
        return none;
    pressmenu m = open_menu(path, spots, game_picture());
    look_for_pads();
    take_pressed(ACT_EVERY);
    int choice = none;
    while (!step(m, choice))
        idle_pause();
    close_menu(m);
    return choice;
}
