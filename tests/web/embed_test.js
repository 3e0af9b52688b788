// The game in another site's frame (embed.js) in Debian's chromium, sound
// held until a gesture; and axe-core's rules (pinned in package-lock.json)
// in the game's page of its own, with the desktop layout and with the touch
// layout showing, with the main menu and with the difficulty menu's code field.
'use strict';
const { describe, it: test } = require('node:test');
const assert = require('node:assert/strict');
const { pressSheet, closeAtEnd, withTimeout, Game, EVAL_MS } = require('./harness');

const shared = require('./embed')('chromium');
const MAIN = pressSheet('menu.bmp');
const DIFI = pressSheet('dificulty.bmp');
const PLAY = [90, 160];
const it = (name, fn) => test(name, { timeout: 90000 }, fn);

const LAYOUTS = [
  { name: 'the desktop layout', size: { width: 1400, height: 1000 } },
  { name: 'the touch layout, in portrait', size: { width: 390, height: 844, touch: true } },
  { name: 'the touch layout, in landscape', size: { width: 844, height: 390, touch: true } },
];

// What axe-core finds wrong in the page, one line a rule and element.
async function violations(page) {
  await withTimeout(page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') }), EVAL_MS, 'axe-core added');
  const found = await withTimeout(page.evaluate(() => axe.run(document, { resultTypes: ['violations'] })),
                                  EVAL_MS, "axe-core's run");
  return found.violations.flatMap(v => v.nodes.map(n => `${v.id} (${v.impact}): ${n.target.join(' ')}: ${v.help}`));
}

describe('accessibility', () => {
  for (const layout of LAYOUTS)
    it(`axe-core finds nothing wrong with ${layout.name}, at the main menu and the difficulty menu`, async t => {
      const { page, close } = await shared.browser.newPage(layout.size);
      closeAtEnd(t, 'the page', close);
      const game = new Game(page);
      await game.goto(shared.server.url);
      assert.ok(await game.waitPicture(MAIN[0], 20), "the main menu's idle quadrant");
      const touch = await page.evaluate(() => document.body.classList.contains('touch'));
      assert.equal(touch, !!layout.size.touch, 'the layout');
      assert.deepEqual(await violations(page), [], 'at the main menu');
      assert.ok(await game.pressUntil(...PLAY, s => s.differing(MAIN[1]) === 0), 'PLAY held');
      assert.ok(await game.waitPicture(DIFI[0]), 'the difficulty menu');
      if (touch)
        assert.equal(await page.evaluate(() => document.getElementById('codebox').hidden), false, 'the code field');
      assert.deepEqual(await violations(page), [], 'at the difficulty menu');
      assert.deepEqual(game.errors, []);
    });
});
