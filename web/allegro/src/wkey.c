/* Allegro's keyboard driver for a web page. Keys reach the game while its
 * canvas has the keyboard focus; the keys it knows never reach the page
 * itself, so arrows and Space do not scroll it (unless Ctrl, Alt or the
 * system key is held: the browser's own shortcuts keep working). The
 * browser's key repeat is left out: key[] says what is held. */
#include <stdio.h>
#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"

#ifndef ALLEGRO_WEB
   #error Allegro's web platform is built only for the web
#endif

static int web_keyboard_init(void);
static void web_keyboard_exit(void);

KEYBOARD_DRIVER keyboard_web =
{
   KEYBOARD_WEB,
   empty_string,
   empty_string,
   "Web keyboard",
   FALSE,   /* autorepeat */
   web_keyboard_init,
   web_keyboard_exit,
   NULL,    /* poll: keys come as the page's events */
   NULL,    /* set_leds */
   NULL,    /* set_rate */
   NULL,    /* wait_for_input */
   NULL,    /* stop_waiting_for_input */
   NULL,    /* scancode_to_ascii */
   NULL     /* scancode_to_name */
};

/* The keys named by the browser's KeyboardEvent.code beyond letters, digits,
 * the keypad's digits and F1 to F12. Tab is left to the browser, so the
 * keyboard can still leave the canvas. */
static const struct { const char *code; int scancode; } named_keys[] =
{
   { "Escape", KEY_ESC },            { "Backquote", KEY_TILDE },
   { "Minus", KEY_MINUS },           { "Equal", KEY_EQUALS },
   { "Backspace", KEY_BACKSPACE },   { "BracketLeft", KEY_OPENBRACE },
   { "BracketRight", KEY_CLOSEBRACE }, { "Enter", KEY_ENTER },
   { "Semicolon", KEY_COLON },       { "Quote", KEY_QUOTE },
   { "Backslash", KEY_BACKSLASH },   { "IntlBackslash", KEY_BACKSLASH2 },
   { "Comma", KEY_COMMA },           { "Period", KEY_STOP },
   { "Slash", KEY_SLASH },           { "Space", KEY_SPACE },
   { "Insert", KEY_INSERT },         { "Delete", KEY_DEL },
   { "Home", KEY_HOME },             { "End", KEY_END },
   { "PageUp", KEY_PGUP },           { "PageDown", KEY_PGDN },
   { "ArrowLeft", KEY_LEFT },        { "ArrowRight", KEY_RIGHT },
   { "ArrowUp", KEY_UP },            { "ArrowDown", KEY_DOWN },
   { "NumpadDivide", KEY_SLASH_PAD }, { "NumpadMultiply", KEY_ASTERISK },
   { "NumpadSubtract", KEY_MINUS_PAD }, { "NumpadAdd", KEY_PLUS_PAD },
   { "NumpadDecimal", KEY_DEL_PAD }, { "NumpadEnter", KEY_ENTER_PAD },
   { "PrintScreen", KEY_PRTSCR },    { "Pause", KEY_PAUSE },
   { "ShiftLeft", KEY_LSHIFT },      { "ShiftRight", KEY_RSHIFT },
   { "ControlLeft", KEY_LCONTROL },  { "ControlRight", KEY_RCONTROL },
   { "AltLeft", KEY_ALT },           { "AltRight", KEY_ALTGR },
   { "MetaLeft", KEY_LWIN },         { "MetaRight", KEY_RWIN },
   { "ContextMenu", KEY_MENU },      { "ScrollLock", KEY_SCRLOCK },
   { "NumLock", KEY_NUMLOCK },       { "CapsLock", KEY_CAPSLOCK },
};

/* Tells the page's key table that code stands for scancode. */
EM_JS(void, web_name_key, (const char *code, int scancode), {
   if (!Module['webKeys'])
      Module['webKeys'] = {};
   Module['webKeys'][UTF8ToString(code)] = scancode;
});

/* Starts passing the canvas's key events to web_key_event. */
EM_JS(void, web_listen_keys, (void), {
   var canvas = Module['canvas'];
   var keys = Module['webKeys'];
   var handler = function(e) {
      var scancode = keys[e.code];
      if (scancode === undefined)
         return;
      if (!e.ctrlKey && !e.altKey && !e.metaKey)
         e.preventDefault();
      if (e.type === 'keydown' && e.repeat)
         return;
      var ascii = e.key.length === 1 ? e.key.charCodeAt(0) : 0;
      _web_key_event(scancode, e.type === 'keydown' ? 1 : 0, ascii);
   };
   Module['webKeyHandler'] = handler;
   canvas.addEventListener('keydown', handler);
   canvas.addEventListener('keyup', handler);
});

EM_JS(void, web_unlisten_keys, (void), {
   var canvas = Module['canvas'];
   canvas.removeEventListener('keydown', Module['webKeyHandler']);
   canvas.removeEventListener('keyup', Module['webKeyHandler']);
});

/* web_key_event:
 *  A key of the canvas went down or up.
 */
EMSCRIPTEN_KEEPALIVE void web_key_event(int scancode, int down, int ascii)
{
   if (scancode <= 0 || scancode >= KEY_MAX)
      return;
   if (down)
      _handle_key_press(ascii, scancode);
   else
      _handle_key_release(scancode);
}

/* Every key still held goes up, as Allegro's desktop drivers do on losing the focus. */
void _web_release_keys(void)
{
   int scancode;

   if (!keyboard_driver)
      return;
   for (scancode = 1; scancode < KEY_MAX; scancode++) {
      if (key[scancode])
         _handle_key_release(scancode);
   }
}

/* Names each of count keys prefix<first + i> after scancode + i. */
static void name_run(const char *format, int first, int count, int scancode)
{
   char code[16];
   int i;

   for (i = 0; i < count; i++) {
      snprintf(code, sizeof code, format, first + i);
      web_name_key(code, scancode + i);
   }
}

/* Fills the page's table of key codes and starts listening to the canvas. */
static int web_keyboard_init(void)
{
   char code[8];
   unsigned i;

   for (i = 0; i < 26; i++) {
      snprintf(code, sizeof code, "Key%c", 'A' + i);
      web_name_key(code, KEY_A + i);
   }
   name_run("Digit%d", 0, 10, KEY_0);
   name_run("Numpad%d", 0, 10, KEY_0_PAD);
   name_run("F%d", 1, 12, KEY_F1);
   for (i = 0; i < sizeof named_keys / sizeof named_keys[0]; i++)
      web_name_key(named_keys[i].code, named_keys[i].scancode);
   web_listen_keys();
   return 0;
}

/* Stops listening to the canvas's keys. */
static void web_keyboard_exit(void)
{
   web_unlisten_keys();
}
