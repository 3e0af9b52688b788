// The smoke run (smoke.js) in Debian's firefox-esr, driven by puppeteer-core.
'use strict';
require('./smoke')('firefox');
