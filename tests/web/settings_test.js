// The kept settings in a page: the mute holds over a reload; a browser that
// refuses localStorage (some private modes throw at its first touch) or a
// damaged item leaves the game to start and play as ever, and a refusing
// browser keeps no mute (there is nowhere else a page may keep it).
// Needs what web_test.js needs.
'use strict';
const { describe, it: test } = require('node:test');
const assert = require('node:assert/strict');
const { pressSheet, shareBrowser, closeAtEnd, withTimeout, waitFor, Game, CLOSE_MS } = require('./harness');

const webDir = process.env.CATCHLINE_WEB_DIR;
const MAIN = pressSheet('menu.bmp');
const DIFI = pressSheet('dificulty.bmp');
const PLAY = [90, 160], EASY = [100, 207];
const BLUE = [0, 0, 255];
const WHITE = [255, 255, 255];

// The note M leaves bottom-left on the canvas for about a second: a white box
// around its words in Allegro's 8-pixel font, its bottom edge on row
// NOTE_BOTTOM from column NOTE_LEFT.
const NOTE_LEFT = 8, NOTE_BOTTOM = 471, GLYPH_WIDTH = 8, NOTE_PADDING = 4;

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

// The white run along the note's bottom edge: as long as its words make the
// box, so "SOUND OFF" and "SOUND ON" tell apart; 0 without a note.
function noteWidth(shot) {
  let x = NOTE_LEFT;
  while (x < 640 && shot.at(x, NOTE_BOTTOM).every((v, i) => v === WHITE[i]))
    x++;
  return x - NOTE_LEFT;
}

const noteSays = words => shot => noteWidth(shot) === words.length * GLYPH_WIDTH + 2 * NOTE_PADDING + 1;

// The game's item in the page's localStorage; null without one.
function itemOf(game) {
  return game.page.evaluate(() => localStorage.getItem('catchline'));
}

// M at the main menu: the note says words, and the item then holds kept
// (unchecked where kept is undefined).
async function mute(game, words, kept) {
  assert.ok(await game.waitPicture(MAIN[0]), "the main menu's idle quadrant, no note");
  await game.page.keyboard.press('m');
  let widest = 0;
  const says = noteSays(words);
  assert.ok(await game.waitShot(s => (widest = Math.max(widest, noteWidth(s)), says(s)), 5),
            `${words}; the widest note seen ${widest} pixels`);
  if (kept === undefined)
    return;
  assert.ok(await waitFor(async () => await itemOf(game) === kept, 5),
            `the item ${JSON.stringify(kept)}: ${JSON.stringify(await itemOf(game))}`);
}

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
  // After M, the reload starts muted where the page may keep the mute, and
  // unmuted where the browser refuses it.
  const reloads = [
    { what: 'the page keeps the mute', afterReload: 'SOUND ON', kept: ['version=1\nmute=1\n', 'version=1\nmute=0\n'] },
    { what: 'localStorage throws', init: refusedStorage, afterReload: 'SOUND OFF', kept: [] },
  ];
  for (const c of reloads)
    it(`M, then a reload: ${c.what}`, async t => {
      const game = await Game.create(shared.browser, { init: c.init });
      closeAtEnd(t, 'the page', () => game.close());
      await game.goto(shared.server.url);
      await mute(game, 'SOUND OFF', c.kept[0]);
      await withTimeout(game.page.reload(), 2 * CLOSE_MS, 'the page to reload');
      await mute(game, c.afterReload, c.kept[1]);
      await plays(game);
      assert.equal(await game.message(), '', 'no message in place of the game');
      assert.deepEqual(game.errors, []);
    });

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
