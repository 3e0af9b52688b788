/* Allegro's joystick driver for a web page, over the browser's Gamepad API.
 * The browser sends no event for a stick or a held button, so the pads are
 * read whenever the game polls (about once a frame). Each pad the browser maps
 * in its standard layout becomes an Allegro pad numbered as the common pad is
 * on the desktop: stick 1 the left stick, stick 2 the right one, stick 3 the
 * d-pad (digital), buttons A, B, X, Y, LB, RB, Back, Start. A pad the browser
 * does not map numbers its buttons and axes its own way, a trigger may sit
 * where Back or Start would: only its first button (as A), its first two axes
 * (as the left stick) and the standard d-pad buttons are passed on. A pad
 * found at install that is no longer connected makes the poll fail. */
#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"

#ifndef ALLEGRO_WEB
   #error Allegro's web platform is built only for the web
#endif

#define WEB_PAD_AXES     4
#define WEB_PAD_STICKS   3
#define WEB_PAD_BUTTONS  8

static int web_joy_init(void);
static void web_joy_exit(void);
static int web_joy_poll(void);

JOYSTICK_DRIVER joystick_web =
{
   JOY_TYPE_WEB,
   empty_string,
   empty_string,
   "Web gamepad",
   web_joy_init,
   web_joy_exit,
   web_joy_poll,
   NULL,                    /* save_data */
   NULL,                    /* load_data */
   NULL,                    /* calibrate_name */
   NULL                     /* calibrate */
};

/* The pads the browser says are connected now. A page whose frame keeps pads
 * out (allow="gamepad 'none'") has none: getGamepads throws there. */
EM_JS(int, web_pads_connected, (void), {
   var pads;
   try {
      pads = navigator.getGamepads ? navigator.getGamepads() : [];
   } catch (e) {
      return 0;
   }
   var n = 0;
   for (var i = 0; i < pads.length; i++)
      if (pads[i] && pads[i].connected)
         n++;
   return n;
});

/* The n-th connected pad's sticks (-128 to 128: left x, y, right x, y) into
 * axes and its d-pad and buttons in Allegro's order (0 or 1) into buttons:
 * up, down, left, right, then A, B, X, Y, LB, RB, Back, Start; of a pad
 * without the standard mapping only the first two axes, the d-pad and A.
 * 0 when it is not there. */
EM_JS(int, web_pad_read, (int n, int *axes, int *buttons), {
   var pads;
   try {
      pads = navigator.getGamepads ? navigator.getGamepads() : [];
   } catch (e) {
      return 0;
   }
   var pad = null;
   for (var i = 0; i < pads.length && !pad; i++)
      if (pads[i] && pads[i].connected && n-- === 0)
         pad = pads[i];
   if (!pad)
      return 0;
   var standard = pad.mapping === 'standard';
   var axisCount = standard ? 4 : 2;
   for (var a = 0; a < 4; a++) {
      var v = a < pad.axes.length && a < axisCount ? pad.axes[a] : 0;
      HEAP32[(axes >> 2) + a] = Math.max(-128, Math.min(128, Math.round(v * 128))) | 0;
   }
   var order = standard ? [12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 8, 9]
                        : [12, 13, 14, 15, 0, -1, -1, -1, -1, -1, -1, -1];
   for (var b = 0; b < order.length; b++) {
      var button = order[b] >= 0 ? pad.buttons[order[b]] : null;
      HEAP32[(buttons >> 2) + b] = button && button.pressed ? 1 : 0;
   }
   return 1;
});

static int pads_found = 0;

static void set_axis(JOYSTICK_AXIS_INFO *axis, int pos)
{
   axis->pos = pos;
   axis->d1 = pos < -64;
   axis->d2 = pos > 64;
}

static void describe_pad(JOYSTICK_INFO *j)
{
   static const char *stick_names[WEB_PAD_STICKS] = {"Left stick", "Right stick", "D-pad"};
   static const char *button_names[WEB_PAD_BUTTONS] = {"A", "B", "X", "Y", "LB", "RB", "Back", "Start"};
   int s, b;
   j->flags = JOYFLAG_ANALOGUE | JOYFLAG_DIGITAL;
   j->num_sticks = WEB_PAD_STICKS;
   for (s = 0; s < WEB_PAD_STICKS; s++) {
      j->stick[s].flags = (s == 2 ? JOYFLAG_DIGITAL : JOYFLAG_ANALOGUE) | JOYFLAG_SIGNED;
      j->stick[s].num_axis = 2;
      j->stick[s].axis[0].name = "X";
      j->stick[s].axis[1].name = "Y";
      j->stick[s].name = stick_names[s];
   }
   j->num_buttons = WEB_PAD_BUTTONS;
   for (b = 0; b < WEB_PAD_BUTTONS; b++)
      j->button[b].name = button_names[b];
}

static int web_joy_init(void)
{
   int i;
   pads_found = web_pads_connected();
   if (pads_found > MAX_JOYSTICKS)
      pads_found = MAX_JOYSTICKS;
   if (pads_found == 0)
      return -1;
   for (i = 0; i < pads_found; i++)
      describe_pad(&joy[i]);
   num_joysticks = pads_found;
   return 0;
}

static void web_joy_exit(void)
{
   pads_found = 0;
}

static int web_joy_poll(void)
{
   int axes[WEB_PAD_AXES];
   int buttons[4 + WEB_PAD_BUTTONS];
   int i, b, lost = 0;
   for (i = 0; i < pads_found; i++) {
      JOYSTICK_INFO *j = &joy[i];
      if (!web_pad_read(i, axes, buttons)) {
         lost = 1;
         continue;
      }
      set_axis(&j->stick[0].axis[0], axes[0]);
      set_axis(&j->stick[0].axis[1], axes[1]);
      set_axis(&j->stick[1].axis[0], axes[2]);
      set_axis(&j->stick[1].axis[1], axes[3]);
      set_axis(&j->stick[2].axis[0], buttons[2] ? -128 : buttons[3] ? 128 : 0);
      set_axis(&j->stick[2].axis[1], buttons[0] ? -128 : buttons[1] ? 128 : 0);
      for (b = 0; b < WEB_PAD_BUTTONS; b++)
         j->button[b].b = buttons[4 + b];
   }
   return lost ? -1 : 0;
}
