// The idle pause in a web page. The page has one thread, and the browser
// delivers input to it only while the game has handed control back: the
// pause yields to the browser until input comes or the time is up.
#ifndef WEB_WAKE_H
#define WEB_WAKE_H

// Yields to the browser for at most ms milliseconds, or not at all once
// web_wake has been called since the last pause: then it only clears that.
void web_sleep_until_woken(long ms);

// Ends the running pause as soon as the browser's current event is handled,
// or the next pause before it starts. Safe from input and focus callbacks.
void web_wake();

#endif
