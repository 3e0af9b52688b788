/* Allegro's mouse driver for a web page. The pointer is read over the
 * canvas, in the picture's own pixels whatever size the page shows it at;
 * while a button is held it is followed beyond the canvas too (clamped to
 * the mouse range), as a window system's grab does, so a release anywhere
 * counts. A press on the canvas gives it the keyboard focus.
 * The game reads the buttons between two of its returns to the browser, and a
 * tap on a touch screen arrives as a press and a release at once, after the
 * finger has lifted. So the driver passes the page's events on in order, and
 * a change of the buttons only once the game has had a turn to see the one
 * before: the press of a tap is seen, then its release. */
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
 * canvas's pixels. A turn of the game runs from one return from a yield to
 * the browser (Module.webResumed, _web_game_resumed) to its next yield: a
 * change of the buttons passed on while the game waits is seen in its next
 * turn, and the next change waits until that turn is over. Moves that keep
 * the buttons as they are pass on at once, or merge into the state waiting
 * before them. Module.webTurns counts the turns for the page's own controls. */
EM_JS(void, web_listen_mouse, (void), {
   var canvas = Module['canvas'];
   var waiting = [];
   var buttons = 0;
   var turn = 0;
   var seenIn = 0;
   var pass = function(state) {
      if (state[2] !== buttons) {
         buttons = state[2];
         seenIn = turn + 1;
      }
      _web_mouse_event(state[0], state[1], state[2]);
   };
   var drain = function() {
      while (waiting.length && (waiting[0][2] === buttons || turn >= seenIn))
         pass(waiting.shift());
   };
   var queue = function(x, y, b) {
      var last = waiting[waiting.length - 1];
      if (last && last[2] === b) {
         last[0] = x;
         last[1] = y;
      }
      else {
         waiting.push([x, y, b]);
      }
      drain();
   };
   Module['webTurns'] = 0;
   Module['webResumed'] = function() {
      turn++;
      Module['webTurns'] = turn;
      /* After this turn, when the game has looked at the buttons. */
      if (waiting.length)
         setTimeout(drain, 0);
   };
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
      queue(x, y, e.buttons & 7);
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
   delete Module['webResumed'];
});

EM_JS(void, web_note_resume, (void), {
   if (Module['webResumed'])
      Module['webResumed']();
});

/* _web_game_resumed:
 *  The game is back from a yield: see web_listen_mouse.
 */
void _web_game_resumed(void)
{
   web_note_resume();
}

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
