// The game's sound in Debian's chromium. A spy on the page's Web Audio (the
// browser's own AudioContext, with each context made and each buffer started
// written down) shows when the game sounds. Playwright's evaluate counts as a
// gesture for the browser, so the browser itself would let the page sound at
// any time: whatever waits here for the player's first key, click or tap is
// the page's own. Keys a script sends to the canvas reach the game as the
// player's do, but are no gesture. Needs what web_test.js needs.
'use strict';
const { describe, it: test } = require('node:test');
const assert = require('node:assert/strict');
const { pressSheet, shareBrowser, withTimeout, closeAtEnd, isTrail, waitFor, Game, CLOSE_MS, FREEZE } =
  require('./harness');

const webDir = process.env.CATCHLINE_WEB_DIR;

const MAIN = pressSheet('menu.bmp');
const DIFI = pressSheet('dificulty.bmp');
const PLAY = [90, 160], EASY = [100, 207];
const HOME = [320, 240];  // where the line starts
const BLUE = [0, 0, 255];
const PHONE = { width: 390, height: 844, ratio: 3 };
const PHONE_LANDSCAPE = { width: 844, height: 390, ratio: 3 };

const TEST_TIMEOUT_MS = 120000;
const it = (name, fn) => test(name, { timeout: TEST_TIMEOUT_MS }, fn);

// The browser and the server, shared by the tests of this file (harness.js).
const shared = shareBrowser(webDir);

// Runs in the page before the game: writes down every AudioContext made and
// every buffer started; with audio false, the page has no Web Audio at all.
function spyOnSound(audio) {
  const log = window.soundLog = { contexts: [], starts: [] };
  if (!audio) {
    delete window.AudioContext;
    delete window.webkitAudioContext;
    return;
  }
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(options) {
      super(options);
      log.contexts.push(this);
    }
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function(...args) {
    log.starts.push({ frames: this.buffer ? this.buffer.length : 0 });
    return start.apply(this, args);
  };
}

// A finger on the page: real touch events, through the DevTools protocol.
function fingerOf(cdp) {
  const point = (x, y) => [{ x, y, id: 1 }];
  return {
    tap: (x, y) => Promise.all([
      cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(x, y) }),
      cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] })]),
  };
}

// The game at its main menu, with the spy; on a touch screen with touch
// (a phone unless size says otherwise); closed with the test.
async function open(t, { audio = true, touch = false, size = PHONE } = {}) {
  const options = touch ? { viewport: { width: size.width, height: size.height }, deviceScaleFactor: size.ratio,
                            hasTouch: true, isMobile: true }
                        : { viewport: { width: 1400, height: 1000 } };
  const context = await withTimeout(shared.browser.newContext(options), CLOSE_MS, 'a new browser context');
  closeAtEnd(t, 'the browser context', () => context.close());
  const page = await withTimeout(context.newPage(), CLOSE_MS, 'a new page');
  const game = new Game(page);
  await withTimeout(page.addInitScript(spyOnSound, audio), CLOSE_MS, 'the sound spy added to the page');
  if (touch)
    game.finger = fingerOf(await withTimeout(context.newCDPSession(page), CLOSE_MS, 'a DevTools session'));
  await game.goto(shared.server.url);
  assert.ok(await game.waitPicture(MAIN[0]), "the main menu's idle quadrant");
  return game;
}

// What the spy has seen: contexts made, the first one's state, buffers started.
function heard(game) {
  return game.page.evaluate(() => {
    const first = window.soundLog.contexts[0];
    return { contexts: window.soundLog.contexts.length, state: first ? first.state : 'none',
             starts: window.soundLog.starts.length };
  });
}

const running = (game, state = 'running') => waitFor(async () => (await heard(game)).state === state, 5);

const starts = async game => (await heard(game)).starts;

// Whether more than n buffers start within seconds.
const startsMore = (game, n, seconds) => waitFor(async () => await starts(game) > n, seconds);

// A key sent to the canvas by a script, as the touch controls send theirs:
// down until the picture changes (the game has seen it), then up.
async function scriptKey(game, code) {
  const send = down => game.page.evaluate(([code, down]) => document.getElementById('canvas').dispatchEvent(
    new KeyboardEvent(down ? 'keydown' : 'keyup', { code, key: '', bubbles: true, cancelable: true })), [code, down]);
  const before = await game.grab();
  await send(true);
  const seen = await game.waitShot(s => s.changedFrom(before) > 0, 5);
  await send(false);
  return seen;
}

// The player's own key: down until the picture changes, then up.
async function playerKey(game, key) {
  const before = await game.grab();
  return game.holdKeyUntil(key, s => s.changedFrom(before) > 0, 5);
}

// Moves the main menu's highlight twice with keys that are no gesture (the
// first press of a menu shows it, the next moves it on), as the game plays a
// tick for it: whether a buffer starts within seconds.
async function ticksSound(game, seconds) {
  const before = await starts(game);
  for (let i = 0; i < 2; i++)
    assert.ok(await scriptKey(game, 'ArrowDown'), 'the highlight moves');
  return startsMore(game, before, seconds);
}

// Mutes or unmutes by act. The game says so in a note over the picture for
// about a second: waits until the picture is back as it was.
async function toggleSound(game, act) {
  const before = await game.grab();
  await act(game);
  await game.waitShot(s => s.changedFrom(before) > 0, 2);
  assert.ok(await game.waitShot(s => s.changedFrom(before) === 0, 5), 'the picture as it was, after the note');
}

// The middle of an element's box, in CSS pixels.
async function middleOf(locator) {
  const b = await locator.boundingBox();
  return [b.x + b.width / 2, b.y + b.height / 2];
}

// Clicks hotspot [x, y] of the picture.
async function clickPicture(game, [x, y]) {
  const p = await game.pagePoint(x, y);
  await game.page.mouse.click(p.x, p.y);
}

// From the main menu to level 1's start wait at EASY, by clicks (gestures).
async function toLevel(game) {
  await clickPicture(game, PLAY);
  assert.ok(await game.waitPicture(DIFI[0]), 'the difficulty menu');
  await clickPicture(game, EASY);
  assert.ok(await game.waitShot(s => s.count(BLUE) > 5000), "a level's balls");
  return game.settle();
}

const ARROWS = [['ArrowLeft', -1, 0], ['ArrowRight', 1, 0], ['ArrowUp', 0, -1], ['ArrowDown', 0, 1]];

// Where each arrow takes the line from its start, straight over black floor:
// { key, steps, ball } with ball true when a blue ball ends the way.
function waysOut(shot) {
  return ARROWS.map(([key, dx, dy]) => {
    let k = 2, x = HOME[0] + 2 * dx, y = HOME[1] + 2 * dy;
    for (; x >= 0 && x < 640 && y >= 0 && y < 480; k++, x += dx, y += dy) {
      const [r, g, b] = shot.at(x, y);
      if (r || g || b)
        return { key, steps: k, ball: !r && !g && b === 255 };
    }
    return { key, steps: k, ball: false };
  });
}

// The shortest way into a ball, or else the shortest into anything else.
function bestWay(shot) {
  const ways = waysOut(shot).sort((a, b) => (b.ball - a.ball) || (a.steps - b.steps));
  return ways[0];
}

// At a level's start wait with the balls frozen (F, R and Z held), sends the
// line straight into a ball: resolves to the number of buffers started from
// just before the arrow until the ball has gone from the picture. Where no
// ball lies straight ahead, the line goes into the nearest thing in its way
// and the level starts over, balls placed anew: up to five tries.
async function collect(game, t) {
  for (let round = 0; round < 5; round++) {
    const still = await game.settle(0.3, 5);
    const way = bestWay(still);
    t.diagnostic(`try ${round + 1}: ${way.key}, ${way.steps} pixels to ${way.ball ? 'a ball' : 'something else'}`);
    const before = await starts(game);
    const blue = still.count(BLUE);
    const gone = s => s.count(BLUE) < blue - 500 && s.count(BLUE) > 0;
    assert.ok(await game.holdKeyUntil(way.key, s => s.changedFrom(still) > 0, 10), 'the line sets off');
    if (way.ball && await game.waitShot(gone, 30))
      return (await starts(game)) - before;
    // Met something else (another ball pushed the one ahead away): the level starts over.
    assert.ok(await game.waitShot(s => !hasTrail(s), 30), 'the level starts over');
  }
  assert.fail('no ball straight ahead of the line in five tries');
}

function hasTrail(shot) {
  for (let x = HOME[0] - 3; x <= HOME[0] + 3; x++)
    for (let y = HOME[1] - 3; y <= HOME[1] + 3; y++)
      if (isTrail(shot.at(x, y)))
        return true;
  return false;
}

// Waits until a level's line has gone and the start wait shows again.
async function backToStart(game) {
  assert.ok(await game.waitShot(s => !hasTrail(s), 30), 'the line meets the edge; the level starts over');
}

describe('sound in a page', () => {
  it('nothing sounds before the first gesture; the first key starts the sound, and then a tick sounds', async t => {
    const game = await open(t);
    assert.equal(await ticksSound(game, 1), false);
    assert.deepEqual(await heard(game), { contexts: 0, state: 'none', starts: 0 },
                     'no context and no buffer before a gesture, though the highlight moved');
    assert.ok(await playerKey(game, 'ArrowDown'), "the player's first key moves the highlight");
    assert.ok(await running(game), 'the context runs');
    const now = await heard(game);
    assert.equal(now.contexts, 1, 'one context');
    assert.ok(now.starts >= 1, "the key's tick");
    assert.ok(await ticksSound(game, 5), 'keys that are no gesture sound now');
    assert.deepEqual(game.errors, []);
  });

  const gestures = [
    { name: 'a click', touch: false, act: g => clickPicture(g, [330, 300]) },
    { name: 'a tap', touch: true, act: async g => g.finger.tap(...(await middleOf(g.page.locator('#canvas')))) },
  ];
  for (const w of gestures) {
    it(`${w.name} on the picture starts the sound too`, async t => {
      const game = await open(t, { touch: w.touch });
      assert.equal((await heard(game)).contexts, 0);
      await w.act(game);
      assert.ok(await running(game), 'the context runs');
      assert.ok(await ticksSound(game, 5), 'a tick sounds');
      assert.deepEqual(game.errors, []);
    });
  }

  // Three catches and the crashes after them: the longest test here.
  test('a collection starts a buffer; muted with M, a collection and a crash start none; M again, and one does',
       { timeout: 3 * TEST_TIMEOUT_MS }, async t => {
    const game = await open(t);
    await toLevel(game);
    await game.holdKeys(FREEZE);  // for the rest of the test
    assert.ok(await collect(game, t) >= 1, 'the catch sounds');
    await backToStart(game);
    await toggleSound(game, g => g.page.keyboard.press('m'));
    const muted = await starts(game);
    assert.equal(await collect(game, t), 0, 'no sound for a catch while muted');
    await backToStart(game);
    assert.equal(await starts(game), muted, 'nor for the crash into the edge');
    await toggleSound(game, g => g.page.keyboard.press('m'));
    assert.ok(await collect(game, t) >= 1, 'the catch sounds again');
    assert.deepEqual(game.errors, []);
  });

  // The ways of muting in the menu: the key, and the Sound buttons of the
  // desktop page and of the touch controls. Each is a gesture too.
  const toggles = [
    { name: 'M', touch: false, act: g => g.page.keyboard.press('m') },
    { name: "the desktop page's Sound button", touch: false, act: g => g.page.click('#sound') },
    { name: "the touch controls' Sound button", touch: true,
      act: async g => g.finger.tap(...(await middleOf(g.page.getByRole('button', { name: 'Sound', exact: true })))) },
  ];
  for (const w of toggles) {
    it(`${w.name} silences the menu's ticks and brings them back; the canvas keeps the keys`, async t => {
      const game = await open(t, { touch: w.touch });
      await toggleSound(game, w.act);
      assert.ok(await running(game), 'a gesture: the context runs');
      assert.equal(await game.page.evaluate(() => document.activeElement.id), 'canvas', 'the canvas keeps the keys');
      assert.equal(await ticksSound(game, 1), false, 'no tick while muted');
      await toggleSound(game, w.act);
      assert.ok(await ticksSound(game, 5), 'ticks again');
      assert.deepEqual(game.errors, []);
    });
  }

  it('a hidden page is silent, and sounds again when shown', async t => {
    const game = await open(t);
    assert.ok(await playerKey(game, 'ArrowDown'));
    assert.ok(await running(game), 'the context runs');
    await game.setHidden(true);
    assert.ok(await running(game, 'suspended'), 'the context stops');
    assert.equal(await ticksSound(game, 1), false, 'no tick on a hidden page');
    await game.setHidden(false);
    assert.ok(await running(game), 'the context runs again');
    assert.ok(await ticksSound(game, 5), 'ticks again');
    assert.deepEqual(game.errors, []);
  });

  it('without Web Audio the game plays on, silent, and says nothing', async t => {
    const game = await open(t, { audio: false });
    assert.equal(await game.page.evaluate(() => typeof window.AudioContext), 'undefined');
    assert.ok(await playerKey(game, 'ArrowDown'), 'a key shows the highlight');
    await clickPicture(game, PLAY);
    assert.ok(await game.waitPicture(DIFI[0]), 'a click on PLAY');
    assert.deepEqual(game.errors, []);
  });

  it('the Sound buttons: beside Full screen on the desktop page, among the touch controls off the picture', async t => {
    const desktop = await open(t);
    assert.equal(await desktop.page.getByRole('button', { name: 'Sound', exact: true }).count(), 1, 'one Sound button');
    const sound = await desktop.page.locator('#sound').boundingBox();
    const full = await desktop.page.locator('#fullscreen').boundingBox();
    assert.ok(Math.abs(sound.y - full.y) < 1 && sound.x + sound.width <= full.x, 'left of Full screen, on its row');
    assert.deepEqual(desktop.errors, []);
    for (const size of [PHONE, PHONE_LANDSCAPE]) {
      const phone = await open(t, { touch: true, size });
      const button = phone.page.getByRole('button', { name: 'Sound', exact: true });
      assert.equal(await button.count(), 1, `one Sound button at ${size.width}x${size.height}`);
      const b = await button.boundingBox(), c = await phone.page.locator('#canvas').boundingBox();
      const apart = b.x >= c.x + c.width || b.x + b.width <= c.x || b.y >= c.y + c.height || b.y + b.height <= c.y;
      assert.ok(apart, `the Sound button off the picture at ${size.width}x${size.height}`);
      assert.ok(b.x >= 0 && b.y >= 0 && b.x + b.width <= size.width && b.y + b.height <= size.height, 'on the page');
      assert.ok(await phone.waitPicture(MAIN[0], 2), 'the whole picture');
      assert.deepEqual(phone.errors, []);
    }
  });
});
