// The web version in Debian's chromium: the unpacked zip served from
// 127.0.0.1, played through the page as a player would, the canvas read back
// at 1x. Any page error or console error fails a test (but where a test breaks
// the page on purpose). Needs CATCHLINE_WEB_DIR (the unpacked zip),
// CATCHLINE_ROOT (the repository, for the art) and CATCHLINE_REFERENCE (the
// desktop's pictures drawn by tests/web/reference.cpp).
'use strict';
const { describe, it: test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { art, pressSheet, shareBrowser, closeAtEnd, serve, readBmp, quadrant, isTrail, headLeft, waitFor, readPace, paceOutOfOrder,
        SLOW_MOTION, FREEZE, Game } =
  require('./harness');

const webDir = process.env.CATCHLINE_WEB_DIR;
const reference = process.env.CATCHLINE_REFERENCE;

const MAIN = pressSheet('menu.bmp');
const DIFI = pressSheet('dificulty.bmp');
const PLAY = [90, 160], HELP = [200, 380], QUIT = [500, 60];
const DIFFICULTY = [[100, 207], [308, 310], [507, 382]];  // EASY, NORMAL, HARD
const BLUE = [0, 0, 255], GREEN = [0, 255, 0];

// A test that hangs (a page stuck in a loop answers no evaluate) fails after
// this long instead of holding up the rest.
const TEST_TIMEOUT_MS = 90000;

// Frames of the line enough to tell a difficulty's pace, and how long to wait
// for them (EASY runs 50 a second).
const PACE_FRAMES = 200;
const PACE_SECONDS = 20;
const it = (name, fn) => test(name, { timeout: TEST_TIMEOUT_MS }, fn);

// The browser and the server, shared by the tests of this file (harness.js).
const shared = shareBrowser(webDir);
require('./scaling')(shared, 'chromium');
const { placing, misplaced } = require('./scaling');

// A fresh page of the game at url (the shared server's by default), closed
// when the test ends, before any server the test started.
async function open(t, options = {}, url = shared.server.url) {
  const game = await Game.create(shared.browser, options);
  closeAtEnd(t, 'the page', () => game.close());
  await game.goto(url);
  return game;
}

// A server of its own for one test, closed when the test ends.
async function serveFor(t, missing) {
  const s = await serve(webDir, missing);
  closeAtEnd(t, `the server of ${s.url}`, () => s.close());
  return s;
}

async function mainMenu(t, options) {
  const game = await open(t, options);
  assert.ok(await game.waitPicture(MAIN[0]), "the main menu's idle quadrant");
  return game;
}

// Presses hotspot k of a press sheet until its held quadrant shows, then lets go.
async function choose(game, quadrants, k, [x, y]) {
  assert.ok(await game.pressUntil(x, y, s => s.differing(quadrants[k]) === 0), `hotspot ${k} held`);
}

// From the main menu to the start wait of a level at difficulty d.
async function toLevel(game, d) {
  await choose(game, MAIN, 1, PLAY);
  assert.ok(await game.waitPicture(DIFI[0]), 'the difficulty menu');
  await choose(game, DIFI, d + 1, DIFFICULTY[d]);
  assert.ok(await game.waitShot(s => s.count(BLUE) > 5000), "a level's balls");
  return game.settle();
}

function trailTurnedUp(shot) {
  let n = 0;
  for (let y = 1; y < 230; y++)
    for (let x = 1; x < 639; x++)
      n += isTrail(shot.at(x, y));
  return n;
}

describe('the page', () => {
  it('sends at most 2 MB and shows the main menu, pixel for pixel at 1x', async t => {
    const counted = await serveFor(t);
    // The first menu picture, timed in the page from its navigation.
    let hash = 0x811c9dc5;
    for (let i = 0; i < MAIN[0].length; i++) {
      hash = Math.imul(hash ^ MAIN[0][i], 16777619) >>> 0;
      if (i % 3 === 2)
        hash = Math.imul(hash ^ 255, 16777619) >>> 0;
    }
    const game = await open(t, { init: want => {
      const look = () => {
        const canvas = document.getElementById('canvas');
        if (canvas && !canvas.hidden && canvas.width === 640) {
          const d = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
          let h = 0x811c9dc5;
          for (let i = 0; i < d.length; i++)
            h = Math.imul(h ^ d[i], 16777619) >>> 0;
          if (h === want) {
            window.firstMenuAt = performance.now();
            return;
          }
        }
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    }, initArg: hash }, counted.url);
    assert.ok(await waitFor(() => game.page.evaluate(() => window.firstMenuAt !== undefined), 20),
              'the main menu appears');
    assert.ok(await game.waitPicture(MAIN[0], 1), 'every pixel of the idle quadrant');
    const ms = await game.page.evaluate(() => window.firstMenuAt);
    const sizes = fs.readdirSync(webDir).map(f => `${f} ${fs.statSync(path.join(webDir, f)).size}`);
    t.diagnostic(`first menu picture ${Math.round(ms)} ms after the page's navigation began`);
    t.diagnostic(`bytes served ${counted.bytes()} (${sizes.join(', ')})`);
    assert.ok(counted.bytes() <= 2000000, `${counted.bytes()} bytes served`);
    assert.deepEqual(game.errors, []);
  });

  it('shows the picture on black; below one device pixel a game pixel, smoothed', async t => {
    const game = await mainMenu(t);
    await game.page.setViewportSize({ width: 500, height: 400 });
    assert.ok(await waitFor(() => game.page.evaluate(() => document.getElementById('canvas').dataset.scaling === 'smooth'), 5),
              'smoothed in a 500x400 window');
    const style = await game.page.evaluate(() => [getComputedStyle(document.getElementById('canvas')).imageRendering,
                                                   getComputedStyle(document.body).backgroundColor]);
    assert.deepEqual(style, ['auto', 'rgb(0, 0, 0)']);
    assert.ok(await game.waitPicture(MAIN[0], 2), 'still the whole picture');
    assert.deepEqual(game.errors, []);
  });

  it('keeps the keys the game reads from the page, and a click gives the canvas the focus', async t => {
    const game = await mainMenu(t);
    await game.page.evaluate(() => {
      window.keysSeen = [];
      window.addEventListener('keydown', e => window.keysSeen.push([e.code, e.defaultPrevented]));
    });
    // Space first: it only frames PLAY, and the arrows then move the frame
    // without choosing anything.
    for (const key of ['Space', 'ArrowDown', 'ArrowUp', 'KeyS', 'Escape', 'Control+ArrowLeft'])
      await game.page.keyboard.press(key);
    const seen = await game.page.evaluate(() => window.keysSeen);
    assert.deepEqual(seen, [['Space', true], ['ArrowDown', true], ['ArrowUp', true], ['KeyS', true],
                            ['Escape', true], ['ControlLeft', false], ['ArrowLeft', false]],
                     "the game's keys are captured; with Ctrl held the browser's shortcuts stay the browser's");
    await game.page.focus('#fullscreen');
    assert.equal(await game.page.evaluate(() => document.activeElement.id), 'fullscreen');
    const p = await game.pagePoint(330, 300);
    await game.page.mouse.click(p.x, p.y);
    assert.equal(await game.page.evaluate(() => document.activeElement.id), 'canvas');
    assert.ok(await game.waitPicture(MAIN[0], 2), 'a click outside every hotspot chooses nothing');
    assert.deepEqual(game.errors, []);
  });

  it('has a full-screen button; the picture fills the screen as it fills a window', async t => {
    const game = await mainMenu(t);
    await game.page.click('#fullscreen');
    assert.ok(await waitFor(() => game.page.evaluate(() => document.fullscreenElement !== null), 5), 'full screen');
    const fits = async () => {
      const p = await game.page.evaluate(placing);
      return misplaced(p, { width: p.innerWidth, height: p.innerHeight, least: { page: 0.5, side: 0.85 } }) === '';
    };
    assert.ok(await waitFor(fits, 5), `the largest picture in full screen: ${JSON.stringify(await game.page.evaluate(placing))}`);
    assert.equal(await game.page.evaluate(() => document.activeElement.id), 'canvas', 'the canvas keeps the keys');
    await game.page.click('#fullscreen');
    assert.ok(await waitFor(() => game.page.evaluate(() => document.fullscreenElement === null), 5), 'back');
    assert.ok(await waitFor(fits, 5));
    assert.ok(await game.waitPicture(MAIN[0], 2));
    assert.deepEqual(game.errors, []);
  });
});

describe('the game', () => {
  it('PLAY, EASY and an arrow: the line and the balls move', async t => {
    const game = await mainMenu(t);
    const still = await toLevel(game, 0);
    const blue = still.count(BLUE), green = still.count(GREEN);
    assert.ok(blue > 0.95 * 9 * Math.PI * 15 * 15 && blue < 1.05 * 9 * Math.PI * 29 * 29, `${blue} blue pixels`);
    assert.ok(green > 0.9 * Math.PI * 15 * 15, `${green} green pixels`);
    assert.equal(await game.waitShot(s => s.changedFrom(still) > 0, 0.3), false,
                 'the start wait draws nothing until an arrow is held');
    assert.ok(await game.holdKeyUntil('ArrowLeft', s => {
      const x = headLeft(s);
      return x >= 0 && x < 300 && s.changedFrom(still) > 1000;
    }), 'the line runs left and the balls move');
    assert.deepEqual(game.errors, []);
  });

  it('Escape leads back to the main menu; the rules equal the desktop\'s, pixel for pixel', async t => {
    const game = await mainMenu(t);
    await choose(game, MAIN, 1, PLAY);
    assert.ok(await game.waitPicture(DIFI[0]), 'the difficulty menu');
    assert.ok(await game.holdKeyUntil('Escape', s => s.differing(MAIN[0]) === 0), 'from the difficulty menu');
    await choose(game, MAIN, 2, HELP);
    const rules = quadrant(readBmp(path.join(reference, 'help.bmp')));
    assert.ok(await game.waitPicture(rules), `the rules (${game.last.differing(rules)} pixels differ)`);
    assert.ok(await game.holdKeyUntil('Escape', s => s.differing(MAIN[0]) === 0), 'from the rules');
    await toLevel(game, 1);
    assert.ok(await game.holdKeyUntil('Escape', s => s.differing(MAIN[0]) === 0), 'from a level');
    assert.deepEqual(game.errors, []);
  });

  it('a level code held at the difficulty menu starts the game at that level', async t => {
    const game = await mainMenu(t);
    await choose(game, MAIN, 1, PLAY);
    assert.ok(await game.waitPicture(DIFI[0]));
    for (const key of ['t', 'o', 'f'])
      await game.page.keyboard.down(key);
    await choose(game, DIFI, 2, DIFFICULTY[1]);
    const level12 = quadrant(art('l12.bmp'));
    const shown = await game.waitShot(s => s.differing(level12) < 0.15 * 640 * 480);
    for (const key of ['t', 'o', 'f'])
      await game.page.keyboard.up(key);
    assert.ok(shown, "level 12's picture");
    const codeWhite = s => s.count([255, 255, 255], 290, 278, 350, 298);
    assert.ok(codeWhite(await game.settle()) > 30, 'its code under the start');
    assert.ok(await game.holdKeyUntil('ArrowUp', s => codeWhite(s) === 0), 'the first frame replaces the code');
    assert.deepEqual(game.errors, []);
  });

  // Each difficulty's pace from a level of its own, one after the other in one
  // page, so that whatever else the machine does weighs on all three alike;
  // the balls frozen, so that none passes over the line's head. How fast each
  // one is, tools/measure_web_frames.sh measures.
  it('sets the pace by difficulty: EASY slower than NORMAL, NORMAL slower than HARD', async t => {
    const game = await mainMenu(t, { width: 800, height: 600 });
    const periods = [];
    for (const d of [2, 1, 0]) {
      await toLevel(game, d);
      const thaw = await game.holdKeys(FREEZE);
      const pace = await readPace(game, () => game.page.keyboard.down('ArrowLeft'), PACE_FRAMES, PACE_SECONDS);
      await game.page.keyboard.up('ArrowLeft');
      await thaw();
      t.diagnostic(`difficulty ${d}: ${pace.period.toFixed(3)} ms a frame over ${pace.frames} frames`);
      assert.ok(pace.frames >= PACE_FRAMES, `difficulty ${d}: the line ran ${pace.frames} frames`);
      periods[d] = pace.period;
      assert.ok(await game.holdKeyUntil('Escape', s => s.differing(MAIN[0]) === 0), 'back to the main menu');
    }
    assert.equal(paceOutOfOrder(periods), '');
    assert.deepEqual(game.errors, []);
  });

  // The paused view: the picture dimmed (no full blue left) under the words
  // PAUSED and PRESS AN ARROW KEY, in white, about the middle.
  const pausedView = s => s.count(BLUE) === 0 && s.count([255, 255, 255], 200, 205, 440, 265) > 100;

  // Away and back: the page hidden (as the browser reports it), the keyboard
  // focus taken from the canvas within the page, or P pressed.
  const aways = [
    { name: 'a hidden page', away: g => g.setHidden(true), back: g => g.setHidden(false) },
    { name: 'the canvas without the focus', away: g => g.page.focus('#fullscreen'),
      back: async g => { const p = await g.pagePoint(600, 20); await g.page.mouse.click(p.x, p.y); } },
    { name: 'P', away: g => g.page.keyboard.press('p'), back: async () => {} },
  ];
  for (const w of aways) {
    it(`${w.name} pauses the game; an arrow goes on`, async t => {
      const game = await mainMenu(t);
      await toLevel(game, 0);
      let paused = false;
      for (let round = 0; round < 5 && !paused; round++) {
        // In slow motion until the game is paused: however long the way there
        // takes, the line cannot reach the edge meanwhile.
        const fast = await game.holdKeys(SLOW_MOTION);
        assert.ok(await game.holdKeyUntil('ArrowLeft', s => headLeft(s) >= 0 && headLeft(s) < 310));
        await w.away(game);
        const shown = await game.waitShot(pausedView, 3);
        await fast();
        if (!shown) {
          await w.back(game);
          continue;  // the line met a ball just then; the level starts over
        }
        const still = await game.settle(0.1, 3);
        assert.equal(await game.waitShot(s => s.changedFrom(still) > 0, 1), false, 'nothing moves meanwhile');
        await w.back(game);
        assert.equal(await game.waitShot(s => s.changedFrom(still) > 0, 0.5), false, 'still paused, back');
        paused = true;
        assert.ok(await game.holdKeyUntil('ArrowLeft', s => !pausedView(s) && s.count(BLUE) > 5000, 3),
                  'an arrow goes on with the picture itself');
      }
      assert.ok(paused, 'every round ended in a hit');
      assert.deepEqual(game.errors, []);
    });
  }

  it('an arrow held as the canvas loses the focus is let go', async t => {
    const game = await mainMenu(t);
    await toLevel(game, 0);
    // In slow motion, so that the line is still running left when the focus
    // goes, and Up then meets a paused line, not a level started over.
    const fast = await game.holdKeys(SLOW_MOTION);
    await game.page.keyboard.down('ArrowLeft');
    assert.ok(await game.waitShot(s => headLeft(s) >= 0 && headLeft(s) < 310, 5));
    await game.page.focus('#fullscreen');
    await game.page.keyboard.up('ArrowLeft');
    await fast();
    const p = await game.pagePoint(600, 20);
    await game.page.mouse.click(p.x, p.y);
    assert.ok(await game.holdKeyUntil('ArrowUp', s => trailTurnedUp(s) > 5, 5), 'Up turns the line: Left is not held');
    assert.deepEqual(game.errors, []);
  });

  it('QUIT ends the game with a word to the player, and nothing but the files\' cache, the records and the last try\'s replay is kept in the browser', async t => {
    const game = await mainMenu(t);
    await toLevel(game, 0);
    assert.ok(await game.holdKeyUntil('ArrowLeft', s => headLeft(s) >= 0 && headLeft(s) < 300));
    assert.ok(await game.holdKeyUntil('Escape', s => s.differing(MAIN[0]) === 0));
    await choose(game, MAIN, 3, QUIT);
    assert.ok(await waitFor(async () => /has ended/.test(await game.message()), 5), 'the page says the game ended');
    // The worker's one cache of the page's files, once it is ready (within
    // 20 s), and the records of the try played and its replay (the items in
    // localStorage: the mute was never switched) are all.
    const kept = await game.page.evaluate(async () => {
      await Promise.race([navigator.serviceWorker.ready, new Promise(done => setTimeout(done, 20000))]);
      return { local: Object.keys(localStorage).sort(), session: sessionStorage.length, cookies: document.cookie,
               databases: (await indexedDB.databases()).length, caches: await caches.keys() };
    });
    assert.equal(kept.caches.length, 1, `caches ${kept.caches}`);
    assert.match(kept.caches[0], /^catchline http:\/\/127\.0\.0\.1:\d+\/ \S+ [0-9a-f]{16}$/);
    assert.deepEqual({ ...kept, caches: [] },
                     { local: ['catchline-records', 'catchline-replay-last.replay'], session: 0, cookies: '',
                       databases: 0, caches: [] });
    assert.equal(await game.page.evaluate(() => document.getElementById('canvas').hidden), true);
    assert.deepEqual(game.errors, []);
  });
});

describe('failures', () => {
  const cases = [
    { name: 'no WebAssembly', init: () => { delete window.WebAssembly; }, says: /no WebAssembly/ },
    { name: 'no DecompressionStream', init: () => { delete window.DecompressionStream; }, says: /cannot unpack/ },
    { name: 'catchline.wasm missing', missing: ['catchline.wasm'], says: /could not start/ },
    { name: 'catchline.data missing', missing: ['catchline.data'], says: /could not start/ },
    { name: 'catchline.js missing', missing: ['catchline.js'], says: /catchline\.js could not be loaded/ },
  ];
  for (const c of cases) {
    it(`${c.name}: a message on the page, never a blank canvas`, async t => {
      const broken = await serveFor(t, c.missing || []);
      const game = await open(t, { init: c.init }, broken.url);
      assert.ok(await waitFor(async () => c.says.test(await game.message()), 10), `the message: ${await game.message()}`);
      assert.equal(await game.page.evaluate(() => document.getElementById('canvas').hidden), true);
      assert.equal(await game.page.evaluate(() => document.getElementById('line').hidden), true, 'no loading line left');
    });
  }
});
