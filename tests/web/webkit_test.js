// The smoke run (smoke.js) in WebKitGTK's MiniBrowser, driven by
// selenium-webdriver through Debian's WebKitWebDriver in an Xvfb.
'use strict';
require('./smoke')('webkit');
