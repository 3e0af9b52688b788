/* What the web drivers share among themselves. */
#ifndef AINTWEB_H
#define AINTWEB_H

/* Lets go of every key held, as the page loses the focus and no key-up will
 * reach it. */
AL_FUNC(void, _web_release_keys, (void));

/* Tells the mouse driver that the game has come back from a yield to the
 * browser: a turn of the game begins, in which it sees the mouse as it is.
 * Every yield calls it (the page's own idle pause through
 * Module.webResumed). */
AL_FUNC(void, _web_game_resumed, (void));

/* rest(ms): waits ms milliseconds by the schedule, yielding to the browser
 * meanwhile (wtimer.c). Allegro's rest_callback calls it directly. */
AL_FUNC(void, _web_rest, (unsigned int ms, void (*callback)(void)));

/* rest(0): lets the browser run its events once (wsystem.c). */
AL_FUNC(void, _web_yield_timeslice, (void));

/* The canvas the page gave the game, as a CSS selector for the event code. */
#define WEB_CANVAS "#canvas"

#endif
