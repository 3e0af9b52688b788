/* Allegro's timer driver for a web page, which has one thread and may not
 * block it: the browser runs the page's events, drawing included, only while
 * the game yields to it. So
 *  - timer callbacks (install_int) run from the page's event loop, between
 *    the game's yields, as the driver's own thread would call them;
 *  - rest yields to the browser until the time is up (emscripten's ASYNCIFY
 *    turns the wait into a return to the browser and back).
 * Browsers wait at least 4 ms for a timer set from a timer, so rest(2) cannot
 * simply sleep 2 ms: rest keeps a schedule by the clock instead. Each rest
 * moves the schedule on by its length and waits only while the game is ahead
 * of it; a game that woke late runs its next frames without waiting, until it
 * has caught up. Frames thus keep their nominal length on average, however
 * coarse the browser's timers. */
#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"

#ifndef ALLEGRO_WEB
   #error Allegro's web platform is built only for the web
#endif

static int web_timer_init(void);
static void web_timer_exit(void);

TIMER_DRIVER timer_web =
{
   TIMER_WEB,
   empty_string,
   empty_string,
   "Web timer",
   web_timer_init,
   web_timer_exit,
   NULL, NULL,     /* install_int, remove_int: Allegro's own queue */
   NULL, NULL,     /* install_param_int, remove_param_int */
   NULL, NULL,     /* can_simulate_retrace, simulate_retrace */
   _web_rest
};

/* Further behind the schedule than this, the game has been held up (a
 * hidden page, a wait for the player between two rests): the schedule
 * starts afresh rather than rushing through the missed frames. */
#define WEB_MAX_BEHIND_MS  250.0

/* The longest the game runs without letting the browser in, when it is
 * behind the schedule: about half a display frame. */
#define WEB_MAX_RUN_MS     8.0

/* The clock time (ms) at which every rest so far is over. */
static double schedule = 0;

/* When the browser last had the page's thread. */
static double last_yield = 0;

/* When the timer queue last heard of the time. */
static double last_tick = 0;

/* Starts the event-loop stand-in for a timer thread. */
EM_JS(void, web_start_ticks, (void), {
   var tick = function() {
      Module['webTicks'] = setTimeout(tick, _web_timer_tick());
   };
   Module['webTicks'] = setTimeout(tick, 0);
});

EM_JS(void, web_stop_ticks, (void), {
   clearTimeout(Module['webTicks']);
});

/* web_timer_tick:
 *  Runs the timer callbacks that are due; returns the milliseconds until the
 *  next one.
 */
EMSCRIPTEN_KEEPALIVE int web_timer_tick(void)
{
   double now = emscripten_get_now();
   long interval = (long)((now - last_tick) * TIMERS_PER_SECOND / 1000.0);
   long next;

   last_tick += interval * 1000.0 / TIMERS_PER_SECOND;
   next = _handle_timer_tick(interval);
   return (int)(next * 1000 / TIMERS_PER_SECOND) + 1;
}

/* The schedule starts now; the event loop starts ticking the timer queue. */
static int web_timer_init(void)
{
   schedule = last_yield = last_tick = emscripten_get_now();
   web_start_ticks();
   return 0;
}

/* Stops ticking the timer queue. */
static void web_timer_exit(void)
{
   web_stop_ticks();
}

/* Lets the browser run for about ms milliseconds (at least once round its
 * event loop). */
static void web_yield(double ms)
{
   emscripten_sleep(ms > 0 ? (unsigned int)ms : 0);
   _web_game_resumed();
   last_yield = emscripten_get_now();
}

/* Waits ms milliseconds by the schedule, yielding to the browser meanwhile
 * (calling callback between yields); see the top of this file. */
void _web_rest(unsigned int ms, void (*callback)(void))
{
   double now = emscripten_get_now();

   if (schedule < now - WEB_MAX_BEHIND_MS)
      schedule = now;
   schedule += ms;
   while ((now = emscripten_get_now()) < schedule) {
      if (callback)
         callback();
      web_yield(schedule - now);
   }
   if (now - last_yield > WEB_MAX_RUN_MS)
      web_yield(0);
}
