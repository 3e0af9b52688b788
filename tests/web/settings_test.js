// The kept settings in a page: a browser that refuses localStorage (some
// private modes throw at its first touch) or a damaged item leaves the game
// to start and play as ever.
// Needs what web_test.js needs.
'use strict';
const { describe, it: test } = require('node:test');
const assert = require('node:assert/strict');
const { pressSheet, shareBrowser, closeAtEnd, Game } = require('./harness');

const webDir = process.env.CATCHLINE_WEB_DIR;
const MAIN = pressSheet('menu.bmp');
const DIFI = pressSheet('dificulty.bmp');
const PLAY = [90, 160], EASY = [100, 207];
const BLUE = [0, 0, 255];

const TEST_TIMEOUT_MS = 90000;
const it = (name, fn) => test(name, { timeout: TEST_TIMEOUT_MS }, fn);

// Runs in the page before the game: every touch of localStorage throws.
function refusedStorage() {
  Object.defineProperty(window, 'localStorage', {
    configurable: true,
    get() { throw new DOMException('The page may not use storage', 'SecurityError'); },
  });
}

// Runs in the page before the game: the game's item holds text.
function storedItem(text) {
  localStorage.setItem('catchline', text);
}

const shared = shareBrowser(webDir);

// From the main menu by clicks to level 1 at EASY, and the balls move once an
// arrow is held.
async function plays(game) {
  assert.ok(await game.waitPicture(MAIN[0]), "the main menu's idle quadrant");
  assert.ok(await game.pressUntil(...PLAY, s => s.differing(MAIN[1]) === 0), 'PLAY held');
  assert.ok(await game.waitPicture(DIFI[0]), 'the difficulty menu');
  assert.ok(await game.pressUntil(...EASY, s => s.differing(DIFI[1]) === 0), 'EASY held');
  assert.ok(await game.waitShot(s => s.count(BLUE) > 5000), 'EASY starts level 1');
  const start = game.last;
  assert.ok(await game.holdKeyUntil('ArrowLeft', s => s.changedFrom(start) > 1000), 'the balls move');
}

describe('settings in the page', () => {
  const cases = [
    { what: 'localStorage throws', init: refusedStorage },
    { what: 'the item is damaged', init: storedItem, initArg: '\u0000\u00ff' + 'x'.repeat(5000) },
    { what: 'the item has another version', init: storedItem, initArg: 'version=9\nmute=1\n' },
  ];
  for (const c of cases)
    it(`${c.what}: the game starts and plays`, async t => {
      const game = await Game.create(shared.browser, { init: c.init, initArg: c.initArg });
      closeAtEnd(t, 'the page', () => game.close());
      await game.goto(shared.server.url);
      await plays(game);
      assert.equal(await game.message(), '', 'no message in place of the game');
      assert.deepEqual(game.errors, []);
    });
});
