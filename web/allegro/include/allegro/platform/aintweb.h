/* What the web drivers share among themselves. */
#ifndef AINTWEB_H
#define AINTWEB_H

/* Lets go of every key held, as the page loses the focus and no key-up will
 * reach it. */
AL_FUNC(void, _web_release_keys, (void));

/* The canvas the page gave the game, as a CSS selector for the event code. */
#define WEB_CANVAS "#canvas"

#endif
