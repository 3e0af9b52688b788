// The web version on touch screens, in Debian's chromium with touch
// emulation: phone and tablet pages in portrait and landscape, real touch
// events sent through the DevTools protocol, the canvas read back at 1x.
// The same environment as web_test.js.
'use strict';
const { describe, it: test } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { art, pressSheet, shareBrowser, withTimeout, closeAtEnd, quadrant, isTrail, headLeft, waitFor, difficultyOf,
        SLOW_MOTION, Game, CLOSE_MS } =
  require('./harness');
const { readPng } = require('./png');
const { placing, misplaced, sharpBilinear, nearest, distance, sampler } = require('./scaling');

const webDir = process.env.CATCHLINE_WEB_DIR;
const shots = process.env.CATCHLINE_WEB_SHOTS;

const MAIN = pressSheet('menu.bmp');
const DIFI = pressSheet('dificulty.bmp');
const PLAY = [90, 160];
const DIFFICULTY = [[100, 207], [308, 310], [507, 382]];  // EASY, NORMAL, HARD
const BLUE = [0, 0, 255];
const CONTROLS = ['Up', 'Down', 'Left', 'Right', 'Pause', 'Back'];
// Words of the desktop's line that a touch screen has no use for.
const KEY_WORDS = /\b(keys?|Enter|Space|Escape|gamepad|Start|[A-Z])\b/;

const PHONE = { width: 390, height: 844, ratio: 3 };
const PHONE_LANDSCAPE = { width: 844, height: 390, ratio: 3 };

const TEST_TIMEOUT_MS = 120000;
const it = (name, fn) => test(name, { timeout: TEST_TIMEOUT_MS }, fn);

// The browser and the server, shared by the tests of this file (harness.js).
const shared = shareBrowser(webDir);

// A finger on the page: real touch events, through the DevTools protocol.
class Finger {
  constructor(cdp) { this.cdp = cdp; }
  down(x, y) { return this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] }); }
  move(x, y) { return this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y, id: 1 }] }); }
  up() { return this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }); }
  // Down and up at once (both sent before the first is answered).
  tap(x, y) { return Promise.all([this.down(x, y), this.up()]); }
}

// The game on a touch screen (or, with mouse: true, a desktop without touch)
// of width x height CSS pixels at ratio device pixels each; closed with the test.
async function open(t, { width, height, ratio = 1, mouse = false }) {
  const context = await withTimeout(shared.browser.newContext(mouse ? { viewport: { width, height } }
    : { viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: true, isMobile: true }),
  CLOSE_MS, 'a new browser context');
  closeAtEnd(t, 'the touch context', () => context.close());
  const page = await withTimeout(context.newPage(), CLOSE_MS, 'a new page');
  const game = new Game(page);
  game.finger = new Finger(await withTimeout(context.newCDPSession(page), CLOSE_MS, 'a DevTools session'));
  // How long each finger stayed down, by the page's own event times.
  await page.addInitScript(() => {
    window.touchDurations = [];
    let start = 0;
    window.addEventListener('touchstart', e => { start = e.timeStamp; }, true);
    window.addEventListener('touchend', e => window.touchDurations.push(e.timeStamp - start), true);
  });
  await game.goto(shared.server.url);
  assert.ok(await game.waitPicture(MAIN[0]), "the main menu's idle quadrant");
  return game;
}

const control = (game, name) => game.page.getByRole('button', { name, exact: true });

async function centre(locator) {
  const b = await locator.boundingBox();
  return [b.x + b.width / 2, b.y + b.height / 2];
}

async function tapControl(game, name) {
  const [x, y] = await centre(control(game, name));
  return game.finger.tap(x, y);
}

// Taps the picture's pixel (x, y) with a finger.
async function tapPicture(game, [x, y]) {
  const p = await game.pagePoint(x, y);
  return game.finger.tap(p.x, p.y);
}

// Trail pixels above row 230 (the line turned up), and those of them left of
// the column that holds most (it then turned left).
function trailAbove(shot) {
  const columns = new Array(640).fill(0);
  for (let y = 1; y < 230; y++)
    for (let x = 1; x < 639; x++)
      columns[x] += isTrail(shot.at(x, y));
  const up = columns.indexOf(Math.max(...columns));
  return { up: columns.reduce((a, b) => a + b, 0), left: columns.slice(0, up - 2).reduce((a, b) => a + b, 0) };
}

// Pixels of the line, dimmed or not: neither black nor a ball's blue or
// green, away from the paused view's words.
function countLine(shot) {
  let n = 0;
  for (let y = 0; y < 480; y++)
    for (let x = 0; x < 640; x++) {
      const [r, g, b] = shot.at(x, y);
      const ball = (!r && !g && b) || (!r && g && !b), words = y >= 200 && y <= 270 && x >= 180 && x <= 460;
      n += (r || g || b) && !ball && !words ? 1 : 0;
    }
  return n;
}

// The paused view: the picture dimmed under PAUSED and PRESS AN ARROW KEY.
const pausedView = s => s.count(BLUE) === 0 && s.count([255, 255, 255], 200, 205, 440, 265) > 100;

// From the main menu to the start wait of a level at difficulty d, by taps.
async function toLevel(game, d) {
  await tapPicture(game, PLAY);
  assert.ok(await game.waitPicture(DIFI[0]), 'the difficulty menu');
  await tapPicture(game, DIFFICULTY[d]);
  assert.ok(await game.waitShot(s => s.count(BLUE) > 5000), "a level's balls");
  return game.settle();
}

// Boxes on the page, CSS pixels.
const boxOf = locator => locator.boundingBox();
const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// Every text and control the page shows, the picture's too: none covers
// another or leaves the screen, and no text runs past its box.
async function assertLaidOut(game, where) {
  const { width, height } = game.page.viewportSize();
  const page = game.page;
  const items = [['the line', page.locator('#line')], ['the picture', page.locator('#canvas')],
                 ['the Level code field', page.locator('#codebox')],
                 ...[...CONTROLS, 'Sound', 'Full screen'].map(name => [`the ${name} button`, control(game, name)])];
  const shown = [];
  for (const [name, locator] of items)
    if (await locator.isVisible())
      shown.push({ name, box: await boxOf(locator),
                   clipped: await locator.evaluate(e => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight) });
  assert.ok(shown.some(s => s.name === 'the line'), `${where}: the line shows`);
  for (const [i, a] of shown.entries()) {
    const b = a.box;
    assert.ok(b.x >= 0 && b.y >= 0 && b.x + b.width <= width + 0.01 && b.y + b.height <= height + 0.01,
              `${where}: ${a.name} on the screen (${JSON.stringify(b)})`);
    assert.ok(!a.clipped, `${where}: ${a.name}'s text fits its box`);
    for (const other of shown.slice(i + 1))
      assert.ok(!overlap(b, other.box), `${where}: ${a.name} clear of ${other.name}`);
  }
  return shown;
}

// The largest picture's width in CSS pixels in room (CSS pixels) at ratio
// device pixels a CSS pixel: between whole-number scales, on whole device
// pixels.
function largest(room, ratio) {
  const scale = Math.min(room.w / 640, room.h / 480) * ratio;
  return (scale > 1 ? Math.floor(640 * scale + 1e-9) : 640 * scale) / ratio;
}

// How far the screen's pixels where the picture is (a screenshot, in device
// pixels) are from a settled picture scaled by sharp bilinear, and from it
// scaled by nearest neighbour, each where it matches best within a device
// pixel of where the canvas's box says (Chromium may paint a box that starts
// part way into a device pixel from the next one on; see missingPixels in
// harness.js).
async function sharpness(game, t, ratio) {
  const shot = await game.settle();
  const box = await boxOf(game.page.locator('#canvas'));
  const [w, h] = await game.page.evaluate(() => [document.getElementById('sharp').width, document.getElementById('sharp').height]);
  const one = 1 / ratio;
  const png = readPng(await game.page.screenshot({ clip: { x: box.x - one, y: box.y - one,
                                                           width: box.width + 2 * one, height: box.height + 2 * one } }));
  t.diagnostic(`${w}x${h} device pixels, ${(w / 640).toFixed(3)} a game pixel`);
  assert.ok(w > 640 && w < 1280, 'a fraction between 1 and 2');
  // The w x h device pixels from (dx, dy) of the screenshot, those it has.
  const cut = (dx, dy) => {
    const screen = { rgba: new Uint8Array(w * h * 4) };
    for (let y = 0; y < h && y + dy < png.height; y++)
      screen.rgba.set(png.rgba.subarray(4 * ((y + dy) * png.width + dx), 4 * ((y + dy) * png.width + Math.min(png.width, dx + w))),
                      4 * y * w);
    return screen;
  };
  const best = rgb => {
    let found = null;
    for (const dy of [0, 1, 2])
      for (const dx of [0, 1, 2]) {
        const d = distance(rgb, cut(dx, dy));
        if (!found || d.mean < found.mean)
          found = d;
      }
    return found;
  };
  return { sharp: best(sharpBilinear(sampler(shot), w, h)), nearest: best(nearest(sampler(shot), w, h)) };
}

describe('touch screens', () => {
  const layouts = [
    { name: 'a phone in portrait', ...PHONE, portrait: true },
    { name: 'a phone in landscape', ...PHONE_LANDSCAPE },
    { name: 'a phone in landscape, 2 device pixels each', width: 844, height: 390, ratio: 2 },
    { name: 'a tablet in portrait', width: 768, height: 1024, ratio: 2, portrait: true },
    { name: 'a tablet in landscape', width: 1024, height: 768, ratio: 2 },
  ];
  for (const c of layouts) {
    it(`${c.name} (${c.width}x${c.height} at ${c.ratio}x): the controls beside or under the largest picture that fits; no text or control over another or off the screen`, async t => {
      const game = await open(t, c);
      const canvas = await boxOf(game.page.locator('#canvas'));
      const boxes = [];
      for (const name of CONTROLS) {
        assert.ok(await control(game, name).isVisible(), `the ${name} button`);
        boxes.push(await boxOf(control(game, name)));
      }
      for (const b of boxes) {
        assert.ok(!overlap(b, canvas), 'no control covers the picture');
        if (c.portrait)
          assert.ok(b.y >= canvas.y + canvas.height, 'the controls sit under the picture');
      }
      assert.ok(canvas.x >= 0 && canvas.y >= 0 && canvas.x + canvas.width <= c.width + 0.01 &&
                canvas.y + canvas.height <= c.height + 0.01, 'the picture on the page');
      assert.ok(Math.abs(canvas.width * 3 - canvas.height * 4) <= 4 / c.ratio, '4:3, to a device pixel');
      // The room the controls leave: beside them in landscape, above them in portrait.
      const pad = await boxOf(game.page.locator('#dpad')), side = await boxOf(game.page.locator('#side'));
      const room = c.portrait ? { w: c.width, h: Math.min(pad.y, side.y) - 12 }
                              : { w: side.x - 12 - (pad.x + pad.width + 12), h: c.height };
      const want = largest(room, c.ratio);
      t.diagnostic(`picture ${canvas.width.toFixed(1)}x${canvas.height.toFixed(1)} CSS pixels, ` +
                   `${(100 * canvas.width / c.width).toFixed(0)} % of the width, ${(canvas.width * c.ratio / 640).toFixed(3)} a game pixel`);
      assert.ok(Math.abs(canvas.width - want) < 0.05, `${canvas.width} CSS pixels wide, want ${want}`);
      if (c.width === PHONE.width && c.height === PHONE.height)
        assert.equal(canvas.width, PHONE.width, 'the whole width of a phone in portrait');
      const rendering = await game.page.evaluate(() => getComputedStyle(document.getElementById('canvas')).imageRendering);
      assert.equal(rendering, 'pixelated', 'sharp: at least one device pixel a game pixel');
      assert.ok(await game.waitPicture(MAIN[0], 2), 'the whole picture');
      const line = await game.page.locator('#line').innerText();
      assert.doesNotMatch(line, KEY_WORDS, 'the line names no key');
      assert.match(line, /steer/);
      assert.match(line, /Tap/);
      await assertLaidOut(game, 'the main menu');
      await tapPicture(game, PLAY);
      assert.ok(await game.waitPicture(DIFI[0]), 'the difficulty menu');
      const shown = await assertLaidOut(game, 'the difficulty menu');
      assert.ok(shown.some(s => s.name === 'the Level code field'), 'the Level code field shows');
      assert.deepEqual(game.errors, []);
    });
  }

  // Between whole-number scales the page draws sharp bilinear: the screen (a
  // screenshot, in device pixels) of a paused level with the one-pixel line
  // is that scaling of the game's picture, far closer than nearest neighbour's.
  it('a fractional scale on a phone: the screen shows the picture by sharp bilinear, not nearest neighbour', async t => {
    const game = await open(t, PHONE);
    await toLevel(game, 0);
    // The pause view's words cover the line's first 140 pixels (x 180 to 319):
    // paused once its head is left of x 150, a line that met no ball shows at
    // least 30 more, however soon Pause lands. The last 50 pixels before x 150
    // and the way to Pause are run in slow motion: the line is then 18 s from
    // the edge.
    let line = 0;
    for (let round = 0; round < 5 && line < 30; round++) {
      await tapControl(game, 'Left');
      if (await game.waitShot(s => headLeft(s) >= 0 && headLeft(s) < 200, 10)) {
        const fast = await game.holdKeys(SLOW_MOTION);
        if (await game.waitShot(s => headLeft(s) >= 0 && headLeft(s) < 150, 15)) {
          await tapControl(game, 'Pause');
          if (await game.waitShot(pausedView, 3))
            line = countLine(await game.settle());
        }
        await fast();
      }
      t.diagnostic(`round ${round}: ${line} pixels of the line, paused`);
      if (line < 30)  // the line met a ball; the level starts over
        await game.settle(0.3, 5);
    }
    assert.ok(line >= 30, `${line} pixels of the line, paused`);
    const d = await sharpness(game, t, PHONE.ratio);
    t.diagnostic(`mean (largest) difference from the screen: sharp bilinear ${d.sharp.mean.toFixed(3)} (${d.sharp.most}), ` +
                 `nearest ${d.nearest.mean.toFixed(3)} (${d.nearest.most})`);
    assert.ok(d.sharp.mean < 1 && d.sharp.mean < d.nearest.mean / 4, `sharp bilinear: ${JSON.stringify(d)}`);
    assert.deepEqual(game.errors, []);
  });

  it('turning the phone re-fits the picture', async t => {
    const game = await open(t, PHONE);
    await game.page.setViewportSize({ width: PHONE_LANDSCAPE.width, height: PHONE_LANDSCAPE.height });
    const pad = await boxOf(game.page.locator('#dpad'));
    assert.ok(await waitFor(async () => {
      const canvas = await boxOf(game.page.locator('#canvas')), side = await boxOf(game.page.locator('#side'));
      const room = { w: side.x - 12 - (pad.x + pad.width + 12), h: PHONE_LANDSCAPE.height };
      return Math.abs(canvas.width - largest(room, PHONE.ratio)) < 0.05 && canvas.x > pad.x + pad.width;
    }, 5), 'landscape: the largest picture beside the d-pad');
    await assertLaidOut(game, 'turned to landscape');
    await game.page.setViewportSize({ width: PHONE.width, height: PHONE.height });
    assert.ok(await waitFor(async () => (await boxOf(game.page.locator('#canvas'))).width === PHONE.width, 5),
              'portrait again');
    await assertLaidOut(game, 'turned back to portrait');
    assert.deepEqual(game.errors, []);
  });

  it('the Full screen button works by touch, and the picture fits the screen', async t => {
    const game = await open(t, PHONE_LANDSCAPE);
    const [x, y] = await centre(game.page.getByRole('button', { name: 'Full screen' }));
    await game.finger.tap(x, y);
    assert.ok(await waitFor(() => game.page.evaluate(() => document.fullscreenElement !== null), 5), 'full screen');
    assert.equal(await game.page.evaluate(() => document.activeElement.id), 'canvas', 'the canvas keeps the keys');
    assert.ok(await game.waitPicture(MAIN[0], 2));
    assert.deepEqual(game.errors, []);
  });

  // Taps sent as the quickest a finger can be, down and up together; their
  // lengths as the page timed them are printed. A difficulty tapped is told by
  // its level's balls.
  it('taps choose PLAY and each difficulty; a tap on the border chooses nothing', async t => {
    const game = await open(t, PHONE_LANDSCAPE);
    const canvas = await boxOf(game.page.locator('#canvas'));
    await game.finger.tap(canvas.x - 20, (await game.pagePoint(...PLAY)).y);
    await game.finger.tap(canvas.x + canvas.width / 2, canvas.y + canvas.height + 0.5 * (390 - canvas.y - canvas.height));
    assert.equal(await game.waitShot(s => s.differing(MAIN[0]) !== 0, 1), false, 'taps on the border choose nothing');
    const lastTap = () => game.page.evaluate(() => window.touchDurations[window.touchDurations.length - 1]);
    for (const d of [2, 1, 0]) {
      await tapPicture(game, PLAY);
      const taps = [await lastTap()];
      assert.ok(await game.waitPicture(DIFI[0]), 'PLAY tapped: the difficulty menu');
      await tapPicture(game, DIFFICULTY[d]);
      taps.push(await lastTap());
      assert.ok(await game.waitShot(s => s.count(BLUE) > 5000), "a level's balls");
      t.diagnostic(`taps of ${taps.map(ms => ms.toFixed(1)).join(' and ')} ms`);
      assert.equal(difficultyOf(await game.settle()), d, 'the difficulty tapped');
      await tapControl(game, 'Back');
      assert.ok(await game.waitPicture(MAIN[0]), 'Back: the main menu');
    }
    assert.deepEqual(game.errors, []);
  });

  it('the d-pad steers: a tap, a held direction, a finger sliding from Up to Left', async t => {
    const game = await open(t, PHONE);
    await toLevel(game, 0);
    let turned = false;
    for (let round = 0; round < 5 && !turned; round++) {
      // In slow motion: the finger's way from Up to Left takes round trips to
      // the browser, and the line must not meet the top edge meanwhile.
      const fast = await game.holdKeys(SLOW_MOTION);
      await tapControl(game, 'Left');
      if (await game.waitShot(s => headLeft(s) >= 0 && headLeft(s) < 300, 10)) {
        const [ux, uy] = await centre(control(game, 'Up'));
        const [lx, ly] = await centre(control(game, 'Left'));
        await game.finger.down(ux, uy);
        const up = await game.waitShot(s => trailAbove(s).up > 10, 15);
        for (let k = 1; k <= 5; k++)
          await game.finger.move(ux + (lx - ux) * k / 5, uy + (ly - uy) * k / 5);
        const left = up && await game.waitShot(s => trailAbove(s).left > 10, 15);
        await game.finger.up();
        turned = up && left;
      }
      await fast();
      if (!turned) {
        // The line met a ball, or a page starved of the machine ran too few
        // frames: the next round sets off from a level's start wait again,
        // with no trail of this one left.
        t.diagnostic(`round ${round + 1}: the line did not turn Up then Left; a new level`);
        assert.ok(await game.holdKeyUntil('Escape', s => s.differing(MAIN[0]) === 0), 'back to the main menu');
        await toLevel(game, 0);
      }
    }
    assert.ok(turned, 'Left, then Up held, then the finger slid to Left');
    assert.deepEqual(game.errors, []);
  });

  const aways = [
    { name: 'the Pause button', away: g => tapControl(g, 'Pause'), back: async () => {} },
    { name: 'a hidden page', away: g => g.setHidden(true), back: g => g.setHidden(false) },
  ];
  for (const w of aways) {
    it(`${w.name} pauses the game; a d-pad direction goes on`, async t => {
      const game = await open(t, PHONE);
      await toLevel(game, 0);
      let paused = false;
      for (let round = 0; round < 5 && !paused; round++) {
        // In slow motion until the game is paused: however long the way there
        // takes, the line cannot reach the edge meanwhile.
        const fast = await game.holdKeys(SLOW_MOTION);
        await tapControl(game, 'Left');
        let shown = false;
        if (await game.waitShot(s => headLeft(s) >= 0 && headLeft(s) < 310, 5)) {
          await w.away(game);
          shown = await game.waitShot(pausedView, 3);
          if (!shown)  // the line met a ball just then; the level starts over
            await w.back(game);
        }
        await fast();
        if (!shown)
          continue;
        const still = await game.settle(0.1, 3);
        assert.equal(await game.waitShot(s => s.changedFrom(still) > 0, 1), false, 'nothing moves meanwhile');
        await w.back(game);
        assert.equal(await game.waitShot(s => s.changedFrom(still) > 0, 0.5), false, 'still paused, back');
        paused = true;
        await tapControl(game, 'Left');
        assert.ok(await game.waitShot(s => !pausedView(s) && s.count(BLUE) > 5000, 3), 'Left goes on');
      }
      assert.ok(paused, 'every round ended in a hit');
      assert.deepEqual(game.errors, []);
    });
  }

  const codes = [
    { code: 'tof', level: 12, what: 'a code starts the game at its level' },
    { code: 'q-z!x', level: 1, what: 'a wrong code (only its letters are kept) changes nothing' },
  ];
  for (const c of codes) {
    it(`the Level code field: ${c.what}`, async t => {
      const game = await open(t, PHONE);
      const field = game.page.getByLabel('Level code');
      assert.equal(await field.isVisible(), false, 'not on the main menu');
      await tapPicture(game, PLAY);
      assert.ok(await game.waitPicture(DIFI[0]));
      assert.ok(await field.isVisible(), 'on the difficulty menu');
      await field.fill(c.code);
      await tapPicture(game, DIFFICULTY[1]);
      const level = quadrant(art(`l${c.level}.bmp`));
      assert.ok(await game.waitShot(s => s.differing(level) < 0.15 * 640 * 480), `level ${c.level}'s picture`);
      assert.equal(await field.isVisible(), false, 'gone with the menu');
      assert.equal(await field.inputValue(), '');
      assert.deepEqual(game.errors, []);
    });
  }

  // The page itself may be zoomed (a person's pinch off the controls and the
  // picture, the browser's zoom): touch-action alone keeps the gestures
  // below from doing it.
  it('never scrolls, zooms or selects under swipes and double taps', async t => {
    const game = await open(t, PHONE);
    const canvas = await boxOf(game.page.locator('#canvas'));
    const spots = [[canvas.x + canvas.width / 2, canvas.y + canvas.height / 2], await centre(control(game, 'Up')),
                   await centre(control(game, 'Back')), [PHONE.width / 2, PHONE.height - 4]];
    for (const [x, y] of spots) {
      for (const [dx, dy] of [[0, -300], [0, 300], [-200, 0], [200, 0]]) {
        await game.finger.down(x, y);
        for (let k = 1; k <= 6; k++)
          await game.finger.move(x + dx * k / 6, y + dy * k / 6);
        await game.finger.up();
      }
      await game.finger.tap(x, y);
      await game.finger.tap(x, y);
    }
    const view = await game.page.evaluate(() => ({
      scrollX, scrollY, scale: visualViewport.scale, top: document.scrollingElement.scrollTop,
      selected: String(getSelection()),
    }));
    assert.deepEqual(view, { scrollX: 0, scrollY: 0, scale: 1, top: 0, selected: '' });
    const page = await game.page.evaluate(() => [getComputedStyle(document.body).touchAction,
                                                  document.querySelector('meta[name=viewport]').content]);
    assert.equal(page[0], 'none', 'no gesture of the browser on the page');
    assert.doesNotMatch(page[1], /user-scalable|maximum-scale/, 'the page lets a person zoom');
    assert.deepEqual(await boxOf(game.page.locator('#canvas')), canvas, 'the picture where it was');
    assert.deepEqual(game.errors, []);
  });

  it('with a mouse and no touch: no controls, no code field, the buttons in a row over the picture at 1400x1000', async t => {
    const game = await open(t, { width: 1400, height: 1000, mouse: true });
    for (const name of CONTROLS)
      assert.equal(await control(game, name).count(), 0, `no ${name} button`);
    const placed = await game.page.evaluate(placing);
    assert.deepEqual(placed.form, ['stacked']);
    assert.equal(misplaced(placed, { width: 1400, height: 1000, least: { page: 0.75, side: 0.9 } }), '',
                 JSON.stringify(placed));
    assert.match(await game.page.locator('#line').innerText(), /^Arrow keys or a gamepad steer and choose · /,
                 'the keys on the line');
    const rendering = await game.page.evaluate(() => getComputedStyle(document.getElementById('canvas')).imageRendering);
    assert.equal(rendering, 'pixelated');
    const p = await game.pagePoint(...PLAY);
    await game.page.mouse.click(p.x, p.y);
    assert.ok(await game.waitPicture(DIFI[0]), 'a click on PLAY');
    assert.equal(await game.page.getByLabel('Level code').isVisible(), false);
    assert.deepEqual(game.errors, []);
  });

  if (shots) {
    it('takes the README\'s picture of a phone', async t => {
      const game = await open(t, { width: 390, height: 844, ratio: 2 });
      await toLevel(game, 0);
      await tapControl(game, 'Left');
      await game.waitShot(s => headLeft(s) >= 0 && headLeft(s) < 200, 10);
      await tapControl(game, 'Up');
      await game.waitShot(s => trailAbove(s).up > 60, 5);
      const fast = await game.holdKeys(SLOW_MOTION);
      await game.page.screenshot({ path: path.join(shots, 'phone.png') });
      await fast();
    });
  }
});
