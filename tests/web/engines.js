// Firefox and WebKit for the harness (harness.js): Debian's firefox-esr driven
// by puppeteer-core over WebDriver BiDi (no geckodriver), and WebKitGTK's
// MiniBrowser driven by selenium-webdriver through Debian's WebKitWebDriver in
// an Xvfb of its own with openbox (MiniBrowser is a GTK program with no
// headless mode).
// launchEngine gives a browser that Game.create makes pages in, as in
// chromium; every process started here (Xvfb, openbox, WebKitWebDriver and the
// browsers below it) is ended by close(), and killed if this process ends first.
'use strict';
const { spawn } = require('node:child_process');
const net = require('node:net');
const { withTimeout, waitFor, Game, playwrightDriver, CLOSE_MS, LAUNCH_MS, EVAL_MS } = require('./harness');

const FIREFOX = process.env.CATCHLINE_FIREFOX || '/usr/bin/firefox-esr';
const MINIBROWSER = process.env.CATCHLINE_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const WEBDRIVER = process.env.CATCHLINE_WEBKITDRIVER || '/usr/bin/WebKitWebDriver';

// The Xvfb screen MiniBrowser's windows open on: larger than any page a test asks for.
const XVFB_SCREEN = '2000x1600x24';

// The process groups started here and still running: killed at once if this
// process exits without closing them (a test run cut short).
const running = new Set();
process.on('exit', () => {
  for (const child of running)
    try { process.kill(-child.pid, 'SIGKILL'); } catch (e) { /* already gone */ }
});

// Starts cmd in a process group of its own, its output kept for a failure's
// message (the last few kB), what it writes to stdout in child.said.
function start(cmd, args, env = process.env) {
  const child = spawn(cmd, args, { env, detached: true, stdio: ['ignore', 'pipe', 'pipe'] });
  running.add(child);
  child.output = child.said = '';
  const keep = d => { child.output = (child.output + d).slice(-4000); };
  child.stdout.on('data', d => { child.said += d; keep(d); });
  child.stderr.on('data', keep);
  child.exited = new Promise(resolve => child.once('exit', resolve));
  child.once('error', e => keep(`${cmd}: ${e.message}`));
  return child;
}

// Ends child's whole group: SIGTERM, then SIGKILL if it is still there after a bound.
async function end(child, what) {
  if (child.exitCode !== null || child.signalCode !== null) {
    running.delete(child);
    return;
  }
  const signal = s => { try { process.kill(-child.pid, s); } catch (e) { /* gone meanwhile */ } };
  signal('SIGTERM');
  try {
    await withTimeout(child.exited, CLOSE_MS / 3, `${what} to end`);
  } catch (e) {
    signal('SIGKILL');
    await withTimeout(child.exited, CLOSE_MS / 3, `${what} to be killed`);
  } finally {
    running.delete(child);
  }
}

// A TCP port free on 127.0.0.1 just now.
function freePort() {
  return withTimeout(new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  }), CLOSE_MS, 'a free port');
}

// The page's errors as only the page can see them (classic WebDriver hears no
// console): kept in the page from its load on.
function watchPageErrors() {
  window.harnessErrors = [];
  window.addEventListener('error', e => window.harnessErrors.push(`page error: ${e.message}`));
  window.addEventListener('unhandledrejection', e => {
    if (!e.defaultPrevented)
      window.harnessErrors.push(`page error: ${e.reason}`);
  });
  const error = console.error;
  console.error = (...args) => {
    window.harnessErrors.push(`console error: ${args.join(' ')}`);
    error.apply(console, args);
  };
}

// Waits until the page just loaded has the focus (document.hasFocus()), as
// a player's page has: the game reads it for whether it is switched out.
async function focused(evaluate) {
  if (!await waitFor(() => evaluate(() => document.hasFocus()), 10))
    throw new Error("the page never had the browser window's focus");
}

// Puppeteer's page answers as playwright's does, but for how a page is left,
// the box of an element, and the focus a page must wait for.
function puppeteerDriver(page, context) {
  const evaluate = (fn, arg) => page.evaluate(fn, arg);
  return {
    ...playwrightDriver(page),
    goto: async url => {
      await page.goto(url);
      await focused(evaluate);
    },
    close: () => context.close(),
    resize: (width, height) => page.setViewport({ width, height }),
    reload: async () => {
      await page.reload();
      await focused(evaluate);
    },
    screenshot: async clip => Buffer.from(await page.screenshot({ clip })),
    box: async selector => {
      const handle = await page.$(selector);
      try {
        return await handle.boundingBox();
      } finally {
        await handle.dispose();
      }
    },
  };
}

// Firefox ESR, headless, one browser context a page.
async function launchFirefox() {
  const puppeteer = require('puppeteer-core');
  const browser = await withTimeout(puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true }),
                                    LAUNCH_MS, 'firefox-esr to start');
  // A page of width x height in a browser context of its own, and that context.
  const newPage = async ({ width, height }) => {
    const context = await withTimeout(browser.createBrowserContext(), CLOSE_MS, 'a new browser context');
    try {
      const page = await withTimeout(context.newPage(), CLOSE_MS, 'a new page');
      await withTimeout(page.setViewport({ width, height }), CLOSE_MS, "the page's size");
      return { page, context };
    } catch (e) {
      await withTimeout(context.close(), CLOSE_MS, 'a browser context to close');
      throw e;
    }
  };
  return {
    name: 'firefox',
    version: () => browser.version(),
    newPage,
    newGame: async size => {
      const { page, context } = await newPage(size);
      return new Game(null, puppeteerDriver(page, context));
    },
    close: () => withTimeout(browser.close(), CLOSE_MS, 'firefox-esr to close'),
  };
}

// playwright's names of the keys the tests press, as WebDriver's.
function webdriverKey(key) {
  const { Key } = require('selenium-webdriver');
  const named = { ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, ArrowUp: Key.ARROW_UP,
                  ArrowDown: Key.ARROW_DOWN, Escape: Key.ESCAPE, Enter: Key.ENTER, Space: Key.SPACE };
  if (named[key])
    return named[key];
  if (key.length !== 1)
    throw new Error(`no WebDriver key for ${key}`);
  return key;
}

function seleniumDriver(driver) {
  const { Origin, Button } = require('selenium-webdriver');
  const act = build => build(driver.actions({ async: true })).perform();
  const evaluate = (fn, arg) => driver.executeScript(`return (${fn}).apply(null, arguments)`, arg === undefined ? null : arg);
  return {
    evaluate,
    goto: async url => {
      await driver.get(url);
      await driver.executeScript(`(${watchPageErrors})()`);
      await focused(evaluate);
    },
    close: () => driver.quit(),
    box: async selector => {
      const r = await driver.executeScript(
        s => { const b = document.querySelector(s).getBoundingClientRect(); return [b.x, b.y, b.width, b.height]; }, selector);
      return { x: r[0], y: r[1], width: r[2], height: r[3] };
    },
    mouseMove: (x, y) => act(a => a.move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT })),
    mouseDown: () => act(a => a.press(Button.LEFT)),
    mouseUp: () => act(a => a.release(Button.LEFT)),
    keyDown: key => act(a => a.keyDown(webdriverKey(key))),
    keyUp: key => act(a => a.keyUp(webdriverKey(key))),
    press: key => act(a => a.keyDown(webdriverKey(key)).keyUp(webdriverKey(key))),
    focus: selector => driver.executeScript(s => document.querySelector(s).focus(), selector),
    watchErrors: () => {},
    laterErrors: () => driver.executeScript(() => window.harnessErrors || []),
  };
}

// WebKitGTK's MiniBrowser in an Xvfb with openbox, through WebKitWebDriver:
// one WebDriver session (one MiniBrowser) a page.
async function launchWebKit() {
  const { Builder } = require('selenium-webdriver');
  const started = [];
  const closeAll = async () => {
    for (const [child, what] of started.splice(0).reverse())
      await end(child, what);
  };
  try {
    const xvfb = start('Xvfb', ['-displayfd', '1', '-screen', '0', XVFB_SCREEN, '-nolisten', 'tcp']);
    started.push([xvfb, 'Xvfb']);
    let display = '';
    const ready = () => {
      display = (/^(\d+)\n/.exec(xvfb.said) || [])[1] || '';
      return display || xvfb.exitCode !== null;
    };
    if (!await waitFor(ready, 20) || !display)
      throw new Error(`Xvfb did not start: ${xvfb.output}`);
    // A window manager gives each MiniBrowser window the focus, as a
    // player's desktop would: without one, the page's document.hasFocus() is
    // false, and the game takes itself for switched out at its next focus check.
    const wm = start('openbox', ['--sm-disable'], { ...process.env, DISPLAY: `:${display}` });
    started.push([wm, 'openbox']);
    const port = await freePort();
    const webdriver = start(WEBDRIVER, [`--port=${port}`], { ...process.env, DISPLAY: `:${display}` });
    started.push([webdriver, 'WebKitWebDriver']);
    const url = `http://127.0.0.1:${port}`;
    const answers = async () => {
      try {
        const r = await fetch(`${url}/status`, { signal: AbortSignal.timeout(2000) });
        return r.ok;
      } catch (e) {
        return webdriver.exitCode !== null;
      }
    };
    if (!await waitFor(answers, 20) || webdriver.exitCode !== null)
      throw new Error(`WebKitWebDriver did not answer on ${url}: ${webdriver.output}`);
    let version = '';
    return {
      name: 'webkit',
      version: () => version,
      newGame: async ({ width, height }) => {
        const session = await withTimeout(new Builder().usingServer(url).withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
        }).build(), LAUNCH_MS, 'MiniBrowser to start');
        try {
          version = (await session.getCapabilities()).get('browserVersion') || '';
          await withTimeout(session.manage().setTimeouts({ script: EVAL_MS, pageLoad: 2 * CLOSE_MS }), CLOSE_MS,
                            'the session timeouts');
          await withTimeout(session.manage().window().setRect({ x: 0, y: 0, width, height }), CLOSE_MS,
                            "the window's size");
          return new Game(null, seleniumDriver(session));
        } catch (e) {
          await withTimeout(session.quit(), CLOSE_MS, 'MiniBrowser to close');
          throw e;
        }
      },
      close: closeAll,
    };
  } catch (e) {
    await closeAll();
    throw e;
  }
}

// A browser of engine 'firefox' or 'webkit' for Game.create: { name, version(), newGame, close() }.
function launchEngine(engine) {
  if (engine === 'firefox')
    return launchFirefox();
  if (engine === 'webkit')
    return launchWebKit();
  throw new Error(`no such engine: ${engine} (firefox or webkit)`);
}

module.exports = { launchEngine };
