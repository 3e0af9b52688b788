/* Allegro's system driver for a web page. The page is the window: its title
 * is the document's, it has no close button, and it runs on in the background.
 * The game has the focus while the page is visible, the browser window is
 * focused and the canvas holds the keyboard focus; losing any of them is a
 * switch out, as losing the window's focus is on the desktop. */
#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"

#ifndef ALLEGRO_WEB
   #error Allegro's web platform is built only for the web
#endif

static int web_sys_init(void);
static void web_sys_exit(void);
static void web_set_window_title(AL_CONST char *name);
static int web_set_close_button_callback(void (*proc)(void));
static int web_set_display_switch_mode(int mode);
static int web_desktop_color_depth(void);

SYSTEM_DRIVER system_web =
{
   SYSTEM_WEB,
   empty_string,
   empty_string,
   "Web page",
   web_sys_init,
   web_sys_exit,
   NULL,                          /* get_executable_name */
   NULL,                          /* find_resource */
   web_set_window_title,
   web_set_close_button_callback,
   NULL,                          /* message: Allegro prints to stdout, the page's console */
   NULL,                          /* assert */
   NULL,                          /* save_console_state */
   NULL,                          /* restore_console_state */
   NULL,                          /* create_bitmap */
   NULL,                          /* created_bitmap */
   NULL,                          /* create_sub_bitmap */
   NULL,                          /* created_sub_bitmap */
   NULL,                          /* destroy_bitmap */
   NULL,                          /* read_hardware_palette */
   NULL,                          /* set_palette_range */
   NULL,                          /* get_vtable */
   web_set_display_switch_mode,
   NULL,                          /* display_switch_lock */
   web_desktop_color_depth,
   NULL,                          /* get_desktop_resolution */
   NULL,                          /* get_gfx_safe_mode */
   _web_yield_timeslice,
   NULL, NULL, NULL, NULL,        /* mutexes: the page has one thread */
   NULL, NULL, NULL, NULL, NULL, NULL, NULL   /* driver lists: wdrivers.c */
};

/* Whether the game had the focus when it was last looked at. */
static int focused = TRUE;

/* web_focus_changed:
 *  Called by the page's focus watch with whether the game has the focus now.
 */
EMSCRIPTEN_KEEPALIVE void web_focus_changed(int has_focus)
{
   if (has_focus == focused)
      return;
   focused = has_focus;
   if (has_focus) {
      _switch_in();
   }
   else {
      /* The key-ups of keys held now go elsewhere. */
      _web_release_keys();
      _switch_out();
   }
}

/* Starts watching the page's visibility and focus, the canvas's focus. */
EM_JS(void, web_watch_focus, (void), {
   var canvas = Module['canvas'];
   var check = function() {
      var has = !document.hidden && document.hasFocus() && document.activeElement === canvas;
      _web_focus_changed(has ? 1 : 0);
   };
   Module['webFocusCheck'] = check;
   document.addEventListener('visibilitychange', check);
   window.addEventListener('focus', check);
   window.addEventListener('blur', check);
   canvas.addEventListener('focus', check);
   canvas.addEventListener('blur', check);
   check();
});

/* Stops watching what web_watch_focus watches. */
EM_JS(void, web_unwatch_focus, (void), {
   var canvas = Module['canvas'];
   var check = Module['webFocusCheck'];
   if (!check)
      return;
   document.removeEventListener('visibilitychange', check);
   window.removeEventListener('focus', check);
   window.removeEventListener('blur', check);
   canvas.removeEventListener('focus', check);
   canvas.removeEventListener('blur', check);
   delete Module['webFocusCheck'];
});

EM_JS(void, web_set_title, (const char *name), {
   document.title = UTF8ToString(name);
});

/* Starts watching the page's focus; the game starts with it. */
static int web_sys_init(void)
{
   os_type = OSTYPE_UNKNOWN;
   focused = TRUE;
   web_watch_focus();
   return 0;
}

/* Stops watching the page's focus. */
static void web_sys_exit(void)
{
   web_unwatch_focus();
}

/* The window's title is the page's. */
static void web_set_window_title(AL_CONST char *name)
{
   char title[256];
   web_set_title(uconvert_toascii(name, title));
}

/* A page has no close button of its own. */
static int web_set_close_button_callback(void (*proc)(void))
{
   (void)proc;
   return -1;
}

/* A page goes on running while it is in the background. */
static int web_set_display_switch_mode(int mode)
{
   return mode == SWITCH_BACKGROUND ? 0 : -1;
}

/* Browsers show true colour. */
static int web_desktop_color_depth(void)
{
   return 32;
}

/* rest(0): let the browser run its events once. */
void _web_yield_timeslice(void)
{
   emscripten_sleep(0);
   _web_game_resumed();
}
