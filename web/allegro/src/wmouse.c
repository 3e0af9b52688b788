/* Allegro's mouse driver for a web page. The pointer is read over the
 * canvas, in the picture's own pixels whatever size the page shows it at;
 * while a button is held it is followed beyond the canvas too (clamped to
 * the mouse range), as a window system's grab does, so a release anywhere
 * counts. A press on the canvas gives it the keyboard focus. */
#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"

#ifndef ALLEGRO_WEB
   #error Allegro's web platform is built only for the web
#endif

static int web_mouse_init(void);
static void web_mouse_exit(void);
static void web_mouse_position(int x, int y);
static void web_mouse_set_range(int x1, int y1, int x2, int y2);
static void web_mouse_enable_hardware_cursor(int mode);

MOUSE_DRIVER mouse_web =
{
   MOUSE_WEB,
   empty_string,
   empty_string,
   "Web mouse",
   web_mouse_init,
   web_mouse_exit,
   NULL,                    /* poll: moves come as the page's events */
   NULL,                    /* timer_poll */
   web_mouse_position,
   web_mouse_set_range,
   NULL,                    /* set_speed */
   NULL,                    /* get_mickeys */
   NULL,                    /* analyse_data */
   web_mouse_enable_hardware_cursor,
   NULL                     /* select_system_cursor */
};

static int range_x1 = 0, range_y1 = 0, range_x2 = 0, range_y2 = 0;

/* Starts passing the page's mouse events to web_mouse_event, in the
 * canvas's pixels. */
EM_JS(void, web_listen_mouse, (void), {
   var canvas = Module['canvas'];
   var handler = function(e) {
      var over = e.target === canvas;
      if (!over && !e.buttons && e.type !== 'mouseup')
         return;
      if (over && e.type === 'mousedown') {
         e.preventDefault();
         canvas.focus({preventScroll: true});
      }
      var rect = canvas.getBoundingClientRect();
      if (rect.width <= 0 || rect.height <= 0)
         return;
      var x = Math.floor((e.clientX - rect.left) * canvas.width / rect.width);
      var y = Math.floor((e.clientY - rect.top) * canvas.height / rect.height);
      _web_mouse_event(x, y, e.buttons & 7);
   };
   var menu = function(e) { e.preventDefault(); };
   Module['webMouseHandler'] = handler;
   Module['webMenuHandler'] = menu;
   window.addEventListener('mousemove', handler);
   window.addEventListener('mouseup', handler);
   canvas.addEventListener('mousedown', handler);
   canvas.addEventListener('contextmenu', menu);
});

EM_JS(void, web_unlisten_mouse, (void), {
   var canvas = Module['canvas'];
   window.removeEventListener('mousemove', Module['webMouseHandler']);
   window.removeEventListener('mouseup', Module['webMouseHandler']);
   canvas.removeEventListener('mousedown', Module['webMouseHandler']);
   canvas.removeEventListener('contextmenu', Module['webMenuHandler']);
});

/* web_mouse_event:
 *  The pointer is at (x, y) of the canvas, buttons held as in mouse_b.
 */
EMSCRIPTEN_KEEPALIVE void web_mouse_event(int x, int y, int buttons)
{
   _mouse_x = CLAMP(range_x1, x, range_x2);
   _mouse_y = CLAMP(range_y1, y, range_y2);
   _mouse_b = buttons;
   _handle_mouse_input();
}

/* Starts listening to the page's mouse; three buttons. */
static int web_mouse_init(void)
{
   web_listen_mouse();
   return 3;
}

/* Stops listening to the page's mouse. */
static void web_mouse_exit(void)
{
   web_unlisten_mouse();
}

/* The browser's pointer cannot be moved: only Allegro's idea of it moves. */
static void web_mouse_position(int x, int y)
{
   _mouse_x = x;
   _mouse_y = y;
   _handle_mouse_input();
}

/* The rectangle the pointer's position is kept within. */
static void web_mouse_set_range(int x1, int y1, int x2, int y2)
{
   range_x1 = x1;
   range_y1 = y1;
   range_x2 = x2;
   range_y2 = y2;
}

/* The browser always draws its own pointer. */
static void web_mouse_enable_hardware_cursor(int mode)
{
   (void)mode;
}
