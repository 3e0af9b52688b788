// Browser harness: the unpacked web zip served from 127.0.0.1 by a plain
// static server (no compression, byte counts kept), Debian's chromium driven
// by playwright-core, and the game's canvas read back at 1x. Every wait polls
// with a timeout, and every await on the browser or a server has a bound that
// fails with what it waited for (tests/README.md).
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { chromium } = require('playwright-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// How long closing a page, the browser or a server may take; a start of the
// browser; one read of the canvas.
const CLOSE_MS = 15000;
const LAUNCH_MS = 60000;
const EVAL_MS = 20000;

// Settles as promise does, or rejects after ms with an error naming what was
// awaited: no await on the browser or a server can hang a test.
function withTimeout(promise, ms, what) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`gave up after ${ms} ms waiting for ${what}`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

// Runs each closer of the list, last opened first (a page before the server it
// loads from), each within ms; every one is tried, and the first failure is
// thrown once all have run.
async function closeAll(closers, ms = CLOSE_MS) {
  const failures = [];
  for (const { what, close } of closers.splice(0).reverse()) {
    try {
      await withTimeout(Promise.resolve().then(close), ms, what);
    } catch (e) {
      failures.push(e);
    }
  }
  if (failures.length)
    throw failures.length === 1 ? failures[0] : new AggregateError(failures, failures.map(e => e.message).join('; '));
}

// What test t opened, closed when it ends (see closeAll), in one hook with a
// bound of its own: a hook is not covered by the test's timeout.
const opened = new WeakMap();
function closeAtEnd(t, what, close) {
  let closers = opened.get(t);
  if (!closers) {
    opened.set(t, closers = []);
    t.after(() => closeAll(closers), { timeout: 4 * CLOSE_MS });
  }
  closers.push({ what, close });
}

// The browser and the server of dir that the tests of one file share: started
// before them and closed after them, the browser before the server its pages
// load from. Hooks are not covered by a test's timeout: each has its own.
// start: the browser's launcher (chromium's by default; engines.js has the
// others), name: what it is called in a message.
function shareBrowser(dir, start = launch, name = 'chromium') {
  const { before, after } = require('node:test');
  const shared = {};
  before(async () => {
    shared.server = await serve(dir);
    shared.browser = await start();
  }, { timeout: 2 * 60000 });
  after(async () => {
    try {
      if (shared.browser)
        await withTimeout(shared.browser.close(), CLOSE_MS, `${name} to close`);
    } finally {
      if (shared.server)
        await shared.server.close();
    }
  }, { timeout: 3 * CLOSE_MS });
  return shared;
}

// Serves the files of dir as they are now; missing names the files to answer
// 404 for (a broken upload). As most hosts do, it lets the browser keep a copy
// that it must check with the server before each use (no-cache, and an ETag of
// the file's bytes), and answers 304 with no body where it is still the file.
// bytes() is what has been sent so far. close() ends every connection too: a
// browser keeps connections open that it may never use (a preconnect sends
// nothing), and server.close() alone waits for them.
async function serve(dir, missing = []) {
  let sent = 0;
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/\/$/, '/index.html');
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir) || missing.includes(path.basename(file)) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    const etag = `"${crypto.createHash('sha256').update(body).digest('hex').slice(0, 32)}"`;
    const headers = { 'Cache-Control': 'no-cache', ETag: etag };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    sent += body.length;
    res.writeHead(200, { ...headers, 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                         'Content-Length': body.length });
    res.end(body);
  });
  const listening = new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  await withTimeout(listening, CLOSE_MS, 'a test server to listen on 127.0.0.1');
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    bytes: () => sent,
    close: () => {
      const closed = new Promise(done => server.close(done));
      server.closeAllConnections();
      return withTimeout(closed, CLOSE_MS, `the server of ${url} to close`);
    },
  };
}

// An 8-bit BMP (the game's art, the desktop's reference pictures) as its
// width, height, pixel values top row first, and palette as [r, g, b].
function readBmp(file) {
  const b = fs.readFileSync(file);
  const offset = b.readUInt32LE(10), width = b.readInt32LE(18), height = b.readInt32LE(22);
  if (b.readUInt16LE(28) !== 8 || height <= 0)
    throw new Error(`${file}: not a bottom-up 8-bit BMP`);
  const paletteAt = 14 + b.readUInt32LE(14);
  const palette = [];
  for (let i = 0; i < 256; i++)
    palette.push([b[paletteAt + 4 * i + 2], b[paletteAt + 4 * i + 1], b[paletteAt + 4 * i]]);
  const stride = (width + 3) & ~3;
  const pixels = new Uint8Array(width * height);
  for (let y = 0; y < height; y++)
    b.copy(pixels, y * width, offset + (height - 1 - y) * stride, offset + (height - 1 - y) * stride + width);
  return { width, height, pixels, palette };
}

// A picture of the game's art (art/ of the repository CATCHLINE_ROOT names).
function art(name) {
  return readBmp(path.join(process.env.CATCHLINE_ROOT, 'art', name));
}

// A press sheet of the art as its four quadrants: idle, then each hotspot held.
function pressSheet(name) {
  const bmp = art(name);
  return [0, 1, 2, 3].map(k => quadrant(bmp, (k % 2) * 640, (k >> 1) * 480));
}

// The colours of the 640x480 quadrant at (qx, qy) of a picture, as RGB triples.
function quadrant(bmp, qx = 0, qy = 0) {
  const rgb = new Uint8Array(640 * 480 * 3);
  for (let y = 0; y < 480; y++)
    for (let x = 0; x < 640; x++) {
      const c = bmp.palette[bmp.pixels[(qy + y) * bmp.width + qx + x]];
      rgb.set(c, 3 * (y * 640 + x));
    }
  return rgb;
}

// One 640x480 picture of the canvas, RGBA.
class Shot {
  constructor(rgba) { this.px = rgba; }
  at(x, y) { const i = 4 * (y * 640 + x); return [this.px[i], this.px[i + 1], this.px[i + 2]]; }
  // Pixels that differ from an RGB quadrant (see quadrant()).
  differing(rgb) {
    let n = 0;
    for (let i = 0, j = 0; j < rgb.length; i += 4, j += 3)
      n += this.px[i] !== rgb[j] || this.px[i + 1] !== rgb[j + 1] || this.px[i + 2] !== rgb[j + 2];
    return n;
  }
  // Pixels that differ from another shot.
  changedFrom(other) {
    let n = 0;
    for (let i = 0; i < this.px.length; i += 4)
      n += this.px[i] !== other.px[i] || this.px[i + 1] !== other.px[i + 1] || this.px[i + 2] !== other.px[i + 2];
    return n;
  }
  // Pixels of exactly colour c in the rectangle [x0, x1] x [y0, y1].
  count(c, x0 = 0, y0 = 0, x1 = 639, y1 = 479) {
    let n = 0;
    for (let y = y0; y <= y1; y++)
      for (let x = x0; x <= x1; x++) {
        const i = 4 * (y * 640 + x);
        n += this.px[i] === c[0] && this.px[i + 1] === c[1] && this.px[i + 2] === c[2];
      }
    return n;
  }
}

// The balls of a level's start picture: its discs of blue or green (four-
// connected pixels of one colour, larger than the green pixel where the line
// starts). A level places them apart, so only discs a pixel apart, which meet
// on the screen, count as one.
const BALL_PIXELS = 100;  // a ball's radius is 15 or more
function balls(shot) {
  const seen = new Uint8Array(640 * 480);
  let n = 0;
  for (const c of [[0, 0, 255], [0, 255, 0]])
    for (let p = 0; p < 640 * 480; p++)
      if (!seen[p] && isColour(shot, p, c))
        n += fill(shot, seen, p, c) >= BALL_PIXELS;
  return n;
}

// Marks in seen the pixels of colour c four-connected to pixel p; their count.
function fill(shot, seen, p, c) {
  const stack = [p];
  let size = 0;
  seen[p] = 1;
  while (stack.length) {
    const q = stack.pop(), x = q % 640;
    size++;
    for (const r of [x > 0 ? q - 1 : -1, x < 639 ? q + 1 : -1, q - 640, q + 640])
      if (r >= 0 && r < 640 * 480 && !seen[r] && isColour(shot, r, c)) {
        seen[r] = 1;
        stack.push(r);
      }
  }
  return size;
}

// The difficulty a level's start picture was chosen at, told by its balls:
// EASY has 10, NORMAL 15, HARD 20 (discs that meet on the screen count as
// one, so a count short of its difficulty's still tells it). -1: more.
const FIELD_SIZES = [10, 15, 20];
function difficultyOf(shot) {
  const n = balls(shot);
  return FIELD_SIZES.findIndex(size => n <= size);
}

function isColour(shot, p, [r, g, b]) {
  return shot.px[4 * p] === r && shot.px[4 * p + 1] === g && shot.px[4 * p + 2] === b;
}

// Anything but the floor, blue and green: on level 1, a pixel of the trail.
function isTrail([r, g, b]) {
  const floor = !r && !g && !b, blue = !r && !g && b === 255, green = !r && g === 255 && !b;
  return !floor && !blue && !green;
}

// The line's head while it runs left from the start along row 240, -1 when
// there is no trail.
function headLeft(shot) {
  for (let x = 0; x < 320; x++)
    if (isTrail(shot.at(x, 240)))
      return x;
  return -1;
}

// The game pixels of picture (a Shot, or anything with at(x, y)) that no
// device pixel of a screenshot of the canvas shows near where it belongs.
// screen: { width, height, rgba }, its width the canvas's in device pixels.
// Near: the device pixels whose middles fall in the game pixel at the
// screen's scale, and one more on each side. Chromium paints a canvas over
// every device pixel its box touches, so a box 877.5 device pixels high is
// painted over 879 rows: game rows land up to a device pixel off the rows that
// the box's scale gives them. A row or column the scaling drops still shows
// as missing, since the device pixels around it hold its neighbours' colours.
function missingPixels(picture, screen, tolerance = 2) {
  const s = screen.width / 640;
  const share = (k, end) => [Math.max(0, Math.ceil(k * s - 0.5) - 1), Math.min(end, Math.ceil((k + 1) * s - 0.5) + 1)];
  let missing = 0;
  for (let y = 0; y < 480; y++) {
    const [y0, y1] = share(y, screen.height);
    for (let x = 0; x < 640; x++) {
      const [x0, x1] = share(x, screen.width), want = picture.at(x, y);
      let found = false;
      for (let v = y0; v < y1 && !found; v++)
        for (let u = x0; u < x1 && !found; u++) {
          const i = 4 * (v * screen.width + u);
          found = want.every((c, k) => Math.abs(screen.rgba[i + k] - c) <= tolerance);
        }
      missing += !found;
    }
  }
  return missing;
}

// The game's hidden extras, held as keys. Slow motion, each frame 100 ms
// longer: a test that does something slow in play (a screenshot, round trips
// to the browser, a focus or a pad change) holds it, so that the line does not
// reach the edge meanwhile. The balls frozen where they stand: none then
// passes over the line's head while its pace is read.
const SLOW_MOTION = ['s', 'l'];
const FREEZE = ['f', 'r', 'z'];

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The line's head on row 240 as it runs left, read in the page once per
// animation frame for ms: [time, x, read] triples, x the leftmost pixel of the
// row's left half that is neither floor, blue nor green (-1: none), read the
// milliseconds the sample itself took (what measuring costs the page). Starts at once,
// so a key pressed after the call is seen from its first frame. page: anything
// with evaluate(fn, arg) (a playwright page, a driver of browserDriver's kind).
function sampleHead(page, ms) {
  return page.evaluate(ms => new Promise(resolve => {
    const context = document.getElementById('canvas').getContext('2d');
    const out = [], start = performance.now();
    const look = () => {
      const read = performance.now();
      const row = context.getImageData(0, 240, 320, 1).data;
      let head = -1;
      for (let x = 0; x < 320 && head < 0; x++) {
        const r = row[4 * x], g = row[4 * x + 1], b = row[4 * x + 2];
        if ((r || g || b) && !(!r && !g && b === 255) && !(!r && g === 255 && !b))
          head = x;
      }
      out.push([performance.now(), head, performance.now() - read]);
      if (performance.now() - start < ms)
        requestAnimationFrame(look);
      else
        resolve(out);
    };
    requestAnimationFrame(look);
  }), ms);
}

// The line grows a pixel a frame: its pace over samples (sampleHead) of it
// running left is the time over the pixels gained, summed over whole runs, as
// tools/measure.sh reckons it on the desktop. A run ends where the trail goes,
// the head moves back right or stays still for longer than stillMs (a hit's
// pause of a second), and its time ends at its last move. The game keeps its
// time by the clock and catches up after the page was held up, so a stall of
// the browser costs a run no frames: only a page that cannot keep up at all
// reads slower. { ms, frames, period } (period NaN: no frame seen).
function linePace(samples, stillMs = 250) {
  let ms = 0, frames = 0;
  let t0 = -1, x0 = -1, moved = -1, head = -1, last = -1;
  const endRun = () => {
    if (t0 >= 0 && head < x0) {
      ms += moved - t0;
      frames += x0 - head;
    }
    t0 = -1;
  };
  for (const [time, x] of samples) {
    if (x < 0 || (last >= 0 && x > last)) {
      endRun();
    } else if (t0 < 0) {
      t0 = moved = time;
      x0 = head = x;
    } else if (x < head) {
      moved = time;
      head = x;
    } else if (time - moved > stillMs) {
      // Still for longer than a frame: the run ends at its last move, and one
      // that moves on from here starts at the last sample that saw it still.
      endRun();
      t0 = time;
      x0 = x;
    }
    last = x;
  }
  endRun();
  return { ms, frames, period: frames ? ms / frames : NaN };
}

// The line's pace (linePace) from a level's start wait: go() sets it off
// (again after a hit), and the page samples the line a second at a time until
// it has run frames frames or seconds have passed. With the samples taken.
async function readPace(game, go, frames, seconds) {
  const samples = [], end = Date.now() + seconds * 1000;
  let pace = linePace(samples);
  while (pace.frames < frames && Date.now() < end) {
    const second = sampleHead(game.driver, 1000);
    await go();
    samples.push(...await withTimeout(second, EVAL_MS, 'a second of samples of the line'));
    pace = linePace(samples);
  }
  return { ...pace, samples };
}

// The frame delays of EASY, NORMAL and HARD are 20, 10 and 2 ms. Other work on
// the machine only makes frames slower, HARD's first as it needs the most of
// the machine, so what any load leaves of them is their order: each
// difficulty's period over the next one's, far inside the true 2 and 5.
const PACE_ORDER = [
  { slower: 0, faster: 1, ratio: 1.3, what: 'EASY slower than NORMAL' },
  { slower: 1, faster: 2, ratio: 1.5, what: 'NORMAL slower than HARD' },
];

// The first of PACE_ORDER that periods (ms a frame by difficulty) break, as a
// message; '' where they keep it.
function paceOutOfOrder(periods) {
  for (const o of PACE_ORDER) {
    const ratio = periods[o.slower] / periods[o.faster];
    if (!(ratio > o.ratio))
      return `${o.what} by more than ${o.ratio} times: ${periods[o.slower].toFixed(2)} ms over ` +
             `${periods[o.faster].toFixed(2)} ms a frame is ${ratio.toFixed(2)}`;
  }
  return '';
}

// The menus' hotspots on the picture: PLAY on the main menu, and EASY, NORMAL
// and HARD on the difficulty menu.
const PLAY = [90, 160];
const DIFFICULTY = [[100, 207], [308, 310], [507, 382]];

// Presses hotspot k of a press sheet (pressSheet) until its held quadrant
// shows, then lets go; throws if it never does.
async function choose(game, sheet, k, [x, y]) {
  if (!await game.pressUntil(x, y, s => s.differing(sheet[k]) === 0))
    throw new Error(`hotspot ${k} of a menu did not show held`);
}

// From the main menu to the start wait of a level at difficulty d, all by
// clicks; the still picture then. menus: { MAIN, DIFI }, the menus' press sheets.
async function toLevel(game, d, { MAIN, DIFI }) {
  await choose(game, MAIN, 1, PLAY);
  if (!await game.waitPicture(DIFI[0]))
    throw new Error('no difficulty menu after PLAY');
  await choose(game, DIFI, d + 1, DIFFICULTY[d]);
  if (!await game.waitShot(s => s.count([0, 0, 255]) > 5000))
    throw new Error(`no level's balls after difficulty ${d}`);
  return game.settle();
}

// Polls pred every 20 ms until it holds (returns true) or the time is up. A
// poll that does not answer (a page stuck in a loop answers no evaluate) fails
// the wait a few seconds after its end.
async function waitFor(pred, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const left = Math.max(0, end - Date.now()) + 5000;
    if (await withTimeout(Promise.resolve().then(pred), left, `an answer to a poll of a ${seconds} s wait`))
      return true;
    if (Date.now() > end)
      return false;
    await sleep(20);
  }
}

// Debian's chromium, headless; args: switches beyond the harness's own.
function launch(args = []) {
  return withTimeout(chromium.launch({
    executablePath: process.env.CATCHLINE_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', ...args],
  }), LAUNCH_MS, 'chromium to start');
}

// A page the harness plays in, whichever library drives its browser: a small
// driver of playwright's names for the few calls the Game class makes, so that
// the same checks run in Chromium (playwright-core), Firefox (puppeteer-core)
// and WebKit (selenium-webdriver). Keys are playwright's names ('ArrowLeft',
// 'Escape', 'p'); points are the page's CSS pixels.
//   evaluate(fn, arg), goto(url), close(), box(selector) -> {x, y, width, height},
//   mouseMove(x, y), mouseDown(), mouseUp(), keyDown(key), keyUp(key), press(key),
//   focus(selector), resize(width, height), reload(), screenshot(clip) -> PNG bytes
//   of the page's CSS pixels clip, watchErrors(push): each page error and console error, as
//   a line, handed to push; laterErrors(): those only the page itself could see.
function playwrightDriver(page) {
  return {
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    goto: url => page.goto(url),
    close: () => page.context().close(),
    box: selector => page.locator(selector).boundingBox(),
    mouseMove: (x, y) => page.mouse.move(x, y),
    mouseDown: () => page.mouse.down(),
    mouseUp: () => page.mouse.up(),
    keyDown: key => page.keyboard.down(key),
    keyUp: key => page.keyboard.up(key),
    press: key => page.keyboard.press(key),
    focus: selector => page.focus(selector),
    resize: (width, height) => page.setViewportSize({ width, height }),
    reload: () => page.reload(),
    screenshot: clip => page.screenshot({ clip }),
    watchErrors: push => {
      page.on('pageerror', e => push(`page error: ${e.message}`));
      page.on('console', m => { if (m.type() === 'error') push(`console error: ${m.text()}`); });
    },
    laterErrors: async () => [],
  };
}

// The game in one page of its own, with every page error and console error
// kept for the test to check. page: a playwright page (Chromium's tests use
// it directly as game.page); driver: what the harness drives it through
// (playwrightDriver), or another engine's page (null page).
class Game {
  constructor(page, driver = playwrightDriver(page)) {
    this.page = page;
    this.driver = driver;
    this.errors = [];
    driver.watchErrors(e => this.errors.push(e));
  }

  // A page of its own (a new browser context) with no address yet: the test
  // registers its closing before it navigates, so a failed load closes it too.
  // browser: chromium's from launch(), or another engine's (launchEngine),
  // which makes its own pages.
  static async create(browser, { width = 1400, height = 1000, init, initArg } = {}) {
    if (browser.newGame)
      return browser.newGame({ width, height });
    const context = await withTimeout(browser.newContext({ viewport: { width, height } }), CLOSE_MS,
                                      'a new browser context');
    const page = await withTimeout(context.newPage(), CLOSE_MS, 'a new page').catch(async e => {
      await withTimeout(context.close(), CLOSE_MS, 'a browser context to close');
      throw e;
    });
    const game = new Game(page);
    if (init)
      await withTimeout(page.addInitScript(init, initArg), CLOSE_MS, 'a script added to the page').catch(async e => {
        await game.close();
        throw e;
      });
    return game;
  }

  async goto(url) {
    await withTimeout(this.driver.goto(url), 2 * CLOSE_MS, `the page ${url} to load`);
  }

  close() { return withTimeout(this.driver.close(), CLOSE_MS, "the page's browser context to close"); }

  // Every page error and console error so far.
  async allErrors() {
    return [...this.errors, ...await withTimeout(this.driver.laterErrors(), EVAL_MS, "the page's errors")];
  }

  async grab() {
    const data = await withTimeout(this.driver.evaluate(() => {
      const canvas = document.getElementById('canvas');
      if (canvas.hidden)
        return null;
      const rgba = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
      let s = '';
      for (let i = 0; i < rgba.length; i += 0x8000)
        s += String.fromCharCode.apply(null, rgba.subarray(i, i + 0x8000));
      return btoa(s);
    }), EVAL_MS, 'the canvas read back');
    return data === null ? null : new Shot(Buffer.from(data, 'base64'));
  }

  // Polls the canvas until pred(shot) holds; the last shot is kept in this.last.
  waitShot(pred, seconds = 10) {
    return waitFor(async () => {
      this.last = await this.grab();
      return this.last !== null && pred(this.last);
    }, seconds);
  }

  // Waits until the canvas equals the RGB quadrant pixel for pixel.
  waitPicture(rgb, seconds = 10) { return this.waitShot(s => s.differing(rgb) === 0, seconds); }

  // Waits until the picture has not changed for stillFor seconds; the shot then.
  async settle(stillFor = 0.15, seconds = 5) {
    let s = await this.grab(), since = Date.now();
    await waitFor(async () => {
      const next = await this.grab();
      if (next.changedFrom(s) !== 0) {
        s = next;
        since = Date.now();
      }
      return Date.now() - since >= stillFor * 1000;
    }, seconds);
    return s;
  }

  // Where the picture's pixel (x, y) sits on the page, whatever the scale.
  async pagePoint(x, y) {
    const box = await withTimeout(this.driver.box('#canvas'), EVAL_MS, "the canvas's place on the page");
    return { x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 480 };
  }

  // Holds the left button at the picture's (x, y) until pred holds, then lets go.
  async pressUntil(x, y, pred, seconds = 10) {
    const p = await this.pagePoint(x, y);
    await withTimeout(this.driver.mouseMove(p.x, p.y), CLOSE_MS, 'the pointer moved');
    await withTimeout(this.driver.mouseDown(), CLOSE_MS, 'the button held');
    const ok = await this.waitShot(pred, seconds);
    await withTimeout(this.driver.mouseUp(), CLOSE_MS, 'the button let go');
    return ok;
  }

  // A key held down, let go, and pressed (down and up).
  keyDown(key) { return withTimeout(this.driver.keyDown(key), CLOSE_MS, `${key} held`); }
  keyUp(key) { return withTimeout(this.driver.keyUp(key), CLOSE_MS, `${key} let go`); }
  press(key) { return withTimeout(this.driver.press(key), CLOSE_MS, `${key} pressed`); }

  async holdKeyUntil(key, pred, seconds = 10) {
    await this.keyDown(key);
    const ok = await this.waitShot(pred, seconds);
    await this.keyUp(key);
    return ok;
  }

  // Holds keys down until the returned function lets them go.
  async holdKeys(keys) {
    for (const k of keys)
      await this.keyDown(k);
    return async () => {
      for (const k of keys)
        await this.keyUp(k);
    };
  }

  // The page's own idea of itself: visibility as the browser would report it.
  setHidden(hidden) {
    return this.driver.evaluate(h => {
      if (h) {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      } else {
        delete document.hidden;
        delete document.visibilityState;
      }
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  // What the page tells the player instead of the game, '' while it plays.
  message() {
    return this.driver.evaluate(() => document.getElementById('message').hidden ? ''
                                      : document.getElementById('text').textContent);
  }
}

module.exports = { art, pressSheet, shareBrowser, withTimeout, closeAll, closeAtEnd, serve, readBmp, quadrant, Shot, isTrail, headLeft, balls, difficultyOf,
                   waitFor, sleep, launch,
                   sampleHead, linePace, readPace, paceOutOfOrder, missingPixels, SLOW_MOTION, FREEZE,
                   toLevel,
                   Game, playwrightDriver, CLOSE_MS, LAUNCH_MS, EVAL_MS };
