// The game in another site's frame (embed.js) in Debian's firefox-esr.
'use strict';
require('./embed')('firefox');
