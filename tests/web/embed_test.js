// The game in another site's frame (embed.js) in Debian's chromium, sound
// held until a gesture; and axe-core's accessibility rules in the page of
// its own, with the desktop layout and with the touch layout showing.
'use strict';
require('./embed')('chromium');
