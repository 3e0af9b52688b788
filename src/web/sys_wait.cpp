// Sleeping until woken in a web page. The page has one thread, and the browser
// delivers input to it only while the game has handed control back: the sleep
// yields to the browser until input comes or the time is up.
#include "platform/sys_wait.h"

#include <emscripten.h>

// The pending wake-up lives on the page's side: the browser's event handlers
// reach it while the game is parked in the pause. A wake-up ends the pause
// only after the handler that raised it returns (a promise's continuation),
// so the game never resumes inside an input callback.
// Even a pause cut short by a wake-up unwinds the game and resumes it (the
// async function's promise settles in a microtask), so each pause ends a turn
// of the game: the web mouse driver hears of the next through Module.webResumed.
EM_ASYNC_JS(void, web_pause, (double ms), {
    if (!Module['webWoken']) {
        await new Promise(function(resolve) {
            var timer = setTimeout(done, ms);
            function done() {
                clearTimeout(timer);
                Module['webWake'] = null;
                resolve();
            }
            Module['webWake'] = done;
        });
    }
    Module['webWoken'] = false;
    if (Module['webResumed'])
        Module['webResumed']();
});

EM_JS(void, web_raise_wake, (), {
    if (Module['webWake'])
        Module['webWake']();
    else
        Module['webWoken'] = true;
});

void sys_sleep_until_woken(long ms)
{
    web_pause(static_cast<double>(ms));
}

void sys_wake()
{
    web_raise_wake();
}
