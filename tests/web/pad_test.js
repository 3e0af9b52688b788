// A gamepad in the page, in Debian's chromium: headless chromium has none, so an
// init script puts a scripted pad behind navigator.getGamepads (the W3C
// standard mapping: A 0, B 1, Back 8, Start 9, the d-pad 12 to 15, the left
// stick axes 0 and 1; or a pad the browser does not map), and the game reads
// it through Allegro's web joystick driver. Needs what web_test.js needs.
'use strict';
const { describe, it: test } = require('node:test');
const assert = require('node:assert/strict');
const { art, shareBrowser, closeAtEnd, quadrant, isTrail, difficultyOf, waitFor, SLOW_MOTION, Game } =
  require('./harness');

const webDir = process.env.CATCHLINE_WEB_DIR;
const MAIN = quadrant(art('menu.bmp'));
const DIFI = quadrant(art('dificulty.bmp'));
const PLAY = { l: 25, t: 121, r: 165, b: 198 };
const EASY = { l: 37, t: 175, r: 166, b: 239 };
const NORMAL = { l: 252, t: 257, r: 365, b: 362 };
const BLUE = [0, 0, 255];
const A = 0, B = 1, START = 9, DPAD_DOWN = 13, DPAD_LEFT = 14;

const TEST_TIMEOUT_MS = 90000;
const it = (name, fn) => test(name, { timeout: TEST_TIMEOUT_MS }, fn);

// Runs in the page before the game: one pad, unplugged or plugged; a
// standard one, or one with its own mapping, its own axes and buttons.
function scriptedPad({ plugged, mapping = 'standard', axes = [0, 0, 0, 0], buttons = 17 }) {
  const pad = {
    id: 'catchline test pad', index: 0, connected: plugged, mapping, timestamp: 0,
    axes: axes.slice(),
    buttons: Array.from({ length: buttons }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.testPad = {
    reads: 0,
    plug(on) { pad.connected = on; },
    button(n, down) { pad.buttons[n] = { pressed: down, touched: down, value: down ? 1 : 0 }; },
    axis(n, v) { pad.axes[n] = v; },
  };
  Object.defineProperty(navigator, 'getGamepads', {
    configurable: true,
    value: () => {
      window.testPad.reads++;
      return [pad.connected ? pad : null, null, null, null];
    },
  });
}

// The browser and the server, shared by the tests of this file (harness.js).
const shared = shareBrowser(webDir);

async function open(t, plugged, kind = {}) {
  const game = await Game.create(shared.browser, { init: scriptedPad, initArg: { plugged, ...kind } });
  closeAtEnd(t, 'the page', () => game.close());
  await game.goto(shared.server.url);
  assert.ok(await game.waitPicture(MAIN), "the main menu's idle quadrant");
  return game;
}

// The paused view: no ball in full blue, and the pause's words in white.
const dimmed = s => s.count(BLUE) === 0 && s.count([255, 255, 255], 0, 200, 639, 260) > 100;

const pad = (game, what, ...args) => game.page.evaluate(([w, a]) => window.testPad[w](...a), [what, args]);
const reads = game => game.page.evaluate(() => window.testPad.reads);

// Waits until the game has read the pad n more times: a count of the game's
// own turns, whatever the machine's load.
async function readsMore(game, n) {
  const r = await reads(game);
  return waitFor(async () => await reads(game) >= r + n, 5);
}

// Holds a button (or an axis at v) until pred holds, lets it go, and waits
// until the game has read the pad again: it samples the pad's state, so a
// button let go and pressed at once would be no new press.
async function holdUntil(game, what, n, v, pred, seconds = 10) {
  await pad(game, what, n, v);
  const ok = await game.waitShot(pred, seconds);
  await pad(game, what, n, what === 'button' ? false : 0);
  assert.ok(await readsMore(game, 3), 'the game reads the pad');
  return ok;
}

// The frame's pixels for a hotspot: on and just outside its bounds.
function frameOf(s) {
  const mask = new Uint8Array(640 * 480);
  for (const d of [0, 1]) {
    const l = s.l - d, t = s.t - d, r = s.r + d, b = s.b + d;
    for (let x = l; x <= r; x++)
      mask[t * 640 + x] = mask[b * 640 + x] = 1;
    for (let y = t; y <= b; y++)
      mask[y * 640 + l] = mask[y * 640 + r] = 1;
  }
  return mask;
}

// The idle quadrant with the white frame around the hotspot, every other
// pixel the art's.
function litOn(shot, idle, s) {
  const frame = frameOf(s);
  for (let p = 0; p < 640 * 480; p++) {
    const i = 3 * p, k = 4 * p;
    const want = frame[p] ? [255, 255, 255] : [idle[i], idle[i + 1], idle[i + 2]];
    if (shot.px[k] !== want[0] || shot.px[k + 1] !== want[1] || shot.px[k + 2] !== want[2])
      return false;
  }
  return true;
}

describe('a gamepad', () => {
  it('chooses PLAY and NORMAL, steers, pauses with Start, resumes with a direction, B leaves', async t => {
    const game = await open(t, true);
    assert.ok(await holdUntil(game, 'button', A, true, s => litOn(s, MAIN, PLAY)), 'A shows the highlight');
    assert.ok(await holdUntil(game, 'button', A, true, s => s.differing(DIFI) === 0), 'A chooses PLAY');
    assert.ok(await holdUntil(game, 'button', DPAD_DOWN, true, s => litOn(s, DIFI, EASY)), 'the d-pad');
    assert.ok(await holdUntil(game, 'axis', 1, 0.9, s => litOn(s, DIFI, NORMAL)), 'the left stick');
    assert.ok(await holdUntil(game, 'button', A, true, s => s.count(BLUE) > 5000), 'A chooses a level');
    assert.equal(difficultyOf(await game.settle()), 1, 'at NORMAL');
    // In slow motion until the game is paused, so that the line is half a
    // minute from the edge when Start comes, however slow the round trips.
    // Start does not pause the start wait after a hit: where a ball was in the
    // line's way, the line is set off again and Start pressed again.
    const fast = await game.holdKeys(SLOW_MOTION);
    let paused = false;
    for (let round = 0; round < 3 && !paused; round++) {
      const still = await game.settle();
      assert.ok(await holdUntil(game, 'button', DPAD_LEFT, true, s => {
        let x = -1;
        for (let i = 0; i < 320 && x < 0; i++)
          if (isTrail(s.at(i, 240)))
            x = i;
        return x >= 0 && x < 300 && s.changedFrom(still) > 1000;
      }), 'the d-pad starts the level and steers left');
      paused = await holdUntil(game, 'button', START, true, dimmed, 3);
      t.diagnostic(`round ${round}: Start ${paused ? 'paused the game' : 'came after the line met a ball'}`);
    }
    await fast();
    assert.ok(paused, 'Start pauses');
    // Start pressed and let go, each while the paused game reads the pad
    // several times: a game that had gone on would have drawn frames by then.
    await pad(game, 'button', START, true);
    assert.ok(await readsMore(game, 10), 'the game reads the pad');
    await pad(game, 'button', START, false);
    assert.ok(await readsMore(game, 10), 'the game reads the pad');
    assert.ok(dimmed(await game.grab()), 'Start does not resume');
    assert.ok(await holdUntil(game, 'axis', 0, -0.9, s => !dimmed(s)), 'the stick resumes');
    assert.ok(await holdUntil(game, 'button', B, true, s => s.differing(MAIN) === 0), 'B leaves to the main menu');
    assert.deepEqual(game.errors, []);
  });

  it('plugged in late is found; pulled out in play pauses', async t => {
    const game = await open(t, false);
    const r = await reads(game);
    await pad(game, 'plug', true);
    // The waiting menu looks for pads about once a second; a button held as it
    // finds one is no press.
    assert.ok(await waitFor(async () => await reads(game) >= r + 3, 5), 'the menu looks for pads');
    assert.ok(await holdUntil(game, 'button', A, true, s => litOn(s, MAIN, PLAY)), 'the late pad is found');
    assert.ok(await holdUntil(game, 'button', A, true, s => s.differing(DIFI) === 0), 'A chooses PLAY');
    assert.ok(await holdUntil(game, 'button', A, true, s => litOn(s, DIFI, EASY)));
    assert.ok(await holdUntil(game, 'button', A, true, s => s.count(BLUE) > 5000), 'A chooses a level');
    assert.equal(difficultyOf(await game.settle()), 0, 'at EASY');
    // In slow motion until the game is paused: the edge is half a minute off. A
    // ball in the line's way can still end the run before the pad goes, and a
    // pad pulled out in the pause after a hit or the start wait that follows
    // pauses nothing: plugged in again at the next start wait, it sets the
    // line off anew.
    const fast = await game.holdKeys(SLOW_MOTION);
    let paused = false;
    for (let round = 0; round < 3 && !paused; round++) {
      if (round > 0) {
        await game.settle(0.3, 10);
        await pad(game, 'plug', true);
        assert.ok(await readsMore(game, 3), 'the start wait looks for pads');
      }
      const still = await game.settle();
      await pad(game, 'button', DPAD_LEFT, true);
      assert.ok(await game.waitShot(s => s.changedFrom(still) > 1000), 'the level plays');
      await pad(game, 'plug', false);
      await pad(game, 'button', DPAD_LEFT, false);
      paused = await game.waitShot(dimmed, 5);
      t.diagnostic(`round ${round}: ${paused ? 'paused' : 'not paused: the line met something before the pad went'}`);
    }
    await fast();
    assert.ok(paused, 'pulled out: paused');
    assert.ok(await game.holdKeyUntil('ArrowLeft', s => !dimmed(s)), 'the keys go on');
    assert.deepEqual(game.errors, []);
  });
  // A DualSense as a browser may give it without the standard mapping: its
  // device's own order, Cross 0, Circle 1, L2 6 and R2 7 (and as axes 2 and 5,
  // fully out at rest), Create 8, Options 9, the hat as axes 6 and 7. Button 0
  // chooses and the first two axes steer; nothing else of it leaves or
  // pauses, the triggers above all, in the menus and in play.
  it('a pad the browser does not map: button 0 chooses, the stick steers, triggers do nothing', async t => {
    const game = await open(t, true, {
      mapping: '', axes: [0, 0, -1, 0, 0, -1, 0, 0], buttons: 13,
    });
    const others = [['button', 6, true, false], ['button', 7, true, false], ['axis', 2, 1, -1], ['axis', 5, 1, -1],
                      ['button', 8, true, false], ['button', 9, true, false], ['button', 1, true, false]];
    // Holds the triggers and the buttons at B's, Back's and Start's standard places
    // for a second; true if pred was seen meanwhile.
    const triggersShow = async pred => {
      for (const [what, n, on] of others)
        await pad(game, what, n, on);
      const seen = await game.waitShot(pred, 1);
      for (const [what, n, , off] of others)
        await pad(game, what, n, off);
      assert.ok(await readsMore(game, 3), 'the game reads the pad');
      return seen;
    };
    assert.equal(await triggersShow(s => s.differing(MAIN) !== 0), false, 'the main menu stays as it is');
    assert.ok(await holdUntil(game, 'button', A, true, s => litOn(s, MAIN, PLAY)), 'button 0 shows the highlight');
    assert.ok(await holdUntil(game, 'button', A, true, s => s.differing(DIFI) === 0), 'button 0 chooses PLAY');
    assert.equal(await triggersShow(s => s.differing(DIFI) !== 0), false, 'the difficulty menu stays as it is');
    assert.ok(await holdUntil(game, 'axis', 1, 0.9, s => litOn(s, DIFI, EASY)), 'the stick moves the highlight');
    assert.ok(await holdUntil(game, 'button', A, true, s => s.count(BLUE) > 5000), 'button 0 chooses EASY');
    // Slow motion (S and L held): the line crawls, so nothing ends the level
    // while the test looks at it.
    const still = await game.settle();
    const fast = await game.holdKeys(SLOW_MOTION);
    assert.ok(await holdUntil(game, 'axis', 0, -0.9, s => s.changedFrom(still) > 1000), 'the stick starts the level');
    const playing = await game.grab();
    assert.equal(await triggersShow(s => dimmed(s) || s.differing(MAIN) === 0), false, 'no pause, no leaving');
    assert.ok(await game.waitShot(s => s.changedFrom(playing) > 0 && !dimmed(s), 5), 'the line still runs');
    await fast();
    assert.ok(await game.holdKeyUntil('Escape', s => s.differing(MAIN) === 0), 'Escape leaves');
    assert.deepEqual(game.errors, []);
  });
});
