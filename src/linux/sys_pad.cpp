// Pads on Linux: Allegro reads /dev/input/jsN (or /dev/jsN), N from 0 up to
// the first node missing, and numbers each node's buttons and axes as the
// node does. The node also says what each of them is (the kernel's maps), so
// the game asks it instead of guessing from the numbers. Allegro keeps
// reading a pad that was pulled out as if it rested; the kernel removes the
// node when the pad goes, so the nodes tell.
#include "platform/sys_pad.h"

#include <allegro.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "linux/pad_maps.h"

static const char *const NODE_PATTERNS[] = {"/dev/input/js%d", "/dev/js%d"};

static int found = 0;
static pad_layout layouts[MAX_JOYSTICKS];

static void node_path(char (&path)[32], const char *pattern, int n)
{
    std::snprintf(path, sizeof path, pattern, n);
}

static int node_there(int n)
{
    char path[32];
    for (const char *pattern : NODE_PATTERNS) {
        node_path(path, pattern, n);
        if (access(path, F_OK) == 0)
            return 1;
    }
    return 0;
}

// Node n as Allegro opens it: the first of its two places that opens.
static int open_node(int n)
{
    char path[32];
    for (const char *pattern : NODE_PATTERNS) {
        node_path(path, pattern, n);
        int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            return fd;
    }
    return -1;
}

// What node n's buttons and axes are. A node that cannot tell (a joystick
// interface older than the maps) is taken for the common Xbox-style pad, as
// before the maps were asked.
static pad_layout node_layout(int n)
{
    int fd = open_node(n);
    if (fd < 0)
        return no_pad_layout();
    unsigned char axes = 0;
    unsigned char buttons = 0;
    std::uint16_t keys[KEY_MAX - BTN_MISC + 1] = {};
    std::uint8_t abs[ABS_CNT] = {};
    int told = ioctl(fd, JSIOCGAXES, &axes) >= 0 && ioctl(fd, JSIOCGBUTTONS, &buttons) >= 0 &&
               ioctl(fd, JSIOCGAXMAP, abs) >= 0 && ioctl(fd, JSIOCGBTNMAP, keys) >= 0;
    close(fd);
    if (!told) {
        const JOYSTICK_INFO &pad = joy[n];
        int last = pad.num_sticks > 0 ? pad.num_sticks - 1 : 0;
        return xbox_layout(pad.num_sticks, pad.stick[0].num_axis, pad.stick[last].num_axis);
    }
    // The counts come from the device: no more axes are read than the map
    // has room for (any count of buttons fits theirs).
    int axis_count = axes < ABS_CNT ? axes : ABS_CNT;
    return layout_from_maps(keys, buttons, abs, axis_count);
}

int sys_pad_driver()
{
    return JOY_TYPE_AUTODETECT;
}

void sys_pads_found(int count)
{
    found = count < MAX_JOYSTICKS ? count : MAX_JOYSTICKS;
    for (int n = 0; n < found; n++)
        layouts[n] = node_layout(n);
}

const pad_layout &sys_pad_layout(int n)
{
    static const pad_layout none = no_pad_layout();
    return n >= 0 && n < found ? layouts[n] : none;
}

int sys_pads_still_there()
{
    for (int n = 0; n < found; n++)
        if (!node_there(n))
            return 0;
    return 1;
}
