// The web version's smoke run in an engine other than Chromium's (engines.js):
// the page served from 127.0.0.1 as in web_test.js, played by clicks and keys,
// the canvas read back at 1x. firefox_test.js and webkit_test.js run it;
// Chromium's own tests are web_test.js and the others. Needs the same
// CATCHLINE_WEB_DIR and CATCHLINE_ROOT as web_test.js.
'use strict';
const { describe, it: test } = require('node:test');
const assert = require('node:assert/strict');
const { pressSheet, shareBrowser, closeAtEnd, isTrail, headLeft, toLevel, readPace, paceOutOfOrder,
        SLOW_MOTION, FREEZE, Game } = require('./harness');
const { launchEngine } = require('./engines');

const BLUE = [0, 0, 255];
const TEST_TIMEOUT_MS = 120000;
// As web_test.js: frames enough to tell a difficulty's pace, and how long to
// wait for them.
const PACE_FRAMES = 200;
const PACE_SECONDS = 20;

// The line's way on the screen for each arrow.
const HEADING = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
// How far the head must go in a direction for a turn to count.
const TURN_PIXELS = 4;
// The turns the steering check makes after the start to the left, each until
// the head is past its mark (from: where the turn began): up over the first
// run, left, down across row 240 left of where that run ended, then right
// below all of the trail. However far the line runs on before a key is let go
// (a busy machine reads late), none can meet the trail, and the line ends on
// a row of its own with the right half of the field ahead for P to come.
const TURNS = [
  ['ArrowUp', head => head[1] < 240 - TURN_PIXELS],
  ['ArrowLeft', (head, from) => head[0] <= from[0] - TURN_PIXELS],
  ['ArrowDown', head => head[1] > 240 + TURN_PIXELS],
  ['ArrowRight', (head, from) => head[0] >= from[0] + TURN_PIXELS],
];

// Where the head is now: of the trail pixels that were not trail in the
// previous shot, the farthest from where the head was (the line grows one
// pixel a frame, and the balls are frozen); the old place when none is new.
function headNow(before, now, [hx, hy]) {
  let best = [hx, hy], far = -1;
  for (let y = 0; y < 480; y++)
    for (let x = 0; x < 640; x++)
      if (isTrail(now.at(x, y)) && !isTrail(before.at(x, y))) {
        const d = Math.abs(x - hx) + Math.abs(y - hy);
        if (d > far) {
          far = d;
          best = [x, y];
        }
      }
  return best;
}

// The paused view: the picture dimmed (no full blue left) under the words
// PAUSED and PRESS AN ARROW KEY in white, about the middle.
const pausedView = s => s.count(BLUE) === 0 && s.count([255, 255, 255], 200, 205, 440, 265) > 100;

// The smoke run in engine 'firefox' or 'webkit'.
module.exports = function smoke(engine) {
  const it = (name, fn) => test(name, { timeout: TEST_TIMEOUT_MS }, fn);
  const shared = shareBrowser(process.env.CATCHLINE_WEB_DIR, () => launchEngine(engine), engine);
  const menus = { MAIN: pressSheet('menu.bmp'), DIFI: pressSheet('dificulty.bmp') };
  if (engine === 'firefox')
    require('./scaling')(shared, engine);

  async function mainMenu(t) {
    const game = await Game.create(shared.browser, { width: 800, height: 600 });
    closeAtEnd(t, 'the page', () => game.close());
    await game.goto(shared.server.url);
    assert.ok(await game.waitPicture(menus.MAIN[0], 20),
              `the main menu's idle quadrant (${game.last ? game.last.differing(menus.MAIN[0]) : 'no'} pixels differ)`);
    return game;
  }

  describe(`the game in ${engine}`, () => {
    it('shows the main menu pixel for pixel; PLAY and EASY by clicks; the arrows steer; P pauses', async t => {
      const game = await mainMenu(t);
      t.diagnostic(`${engine} ${await shared.browser.version()}`);
      const still = await toLevel(game, 0, menus);
      // Slowly and with the balls frozen: a shot read back per pixel of the
      // line at most, and no ball in its way.
      const letGo = await game.holdKeys([...SLOW_MOTION, ...FREEZE]);
      let before = still, head = [-1, -1];
      assert.ok(await game.holdKeyUntil('ArrowLeft', s => {
        before = s;
        return headLeft(s) >= 0 && headLeft(s) < 320 - TURN_PIXELS;
      }), 'Left: the line runs left from the start');
      head = [headLeft(before), 240];
      for (const [key, past] of TURNS) {
        const from = head, [dx, dy] = HEADING[key];
        const gone = () => (head[0] - from[0]) * dx + (head[1] - from[1]) * dy;
        assert.ok(await game.holdKeyUntil(key, s => {
          head = headNow(before, s, head);
          before = s;
          return gone() >= TURN_PIXELS && past(head, from);
        }), `${key}: the head went from ${from} to ${head}`);
      }
      await game.press('p');
      assert.ok(await game.waitShot(pausedView, 5), `P: the paused view (${game.last ? game.last.count(BLUE) : 'no'} blue pixels left)`);
      const paused = await game.settle(0.1, 3);
      assert.equal(await game.waitShot(s => s.changedFrom(paused) > 0, 1), false, 'nothing moves while paused');
      assert.ok(await game.holdKeyUntil('ArrowRight', s => !pausedView(s) && s.count(BLUE) > 5000, 5),
                'an arrow goes on with the picture itself');
      await letGo();
      assert.deepEqual(await game.allErrors(), []);
    });

    // As in web_test.js: each difficulty's pace in one page, HARD first, the
    // balls frozen; only their order, with wide margins.
    it('sets the pace by difficulty: EASY slower than NORMAL, NORMAL slower than HARD', async t => {
      const game = await mainMenu(t);
      const periods = [];
      for (const d of [2, 1, 0]) {
        await toLevel(game, d, menus);
        const thaw = await game.holdKeys(FREEZE);
        const pace = await readPace(game, () => game.keyDown('ArrowLeft'), PACE_FRAMES, PACE_SECONDS);
        await game.keyUp('ArrowLeft');
        await thaw();
        t.diagnostic(`difficulty ${d}: ${pace.period.toFixed(3)} ms a frame over ${pace.frames} frames`);
        assert.ok(pace.frames >= PACE_FRAMES, `difficulty ${d}: the line ran ${pace.frames} frames`);
        periods[d] = pace.period;
        assert.ok(await game.holdKeyUntil('Escape', s => s.differing(menus.MAIN[0]) === 0), 'back to the main menu');
      }
      assert.equal(paceOutOfOrder(periods), '');
      assert.deepEqual(await game.allErrors(), []);
    });
  });
};
