// How the page sizes and draws the picture, in any engine's Game (harness.js,
// engines.js): the largest 4:3 picture the page's buttons and line leave room
// for, nothing of the page over it; sharp bilinear between whole-number scales
// (each game pixel a solid block, at most one blended device pixel where two
// meet), exactly the game's pixels at a whole scale, and the Whole pixels
// choice kept over a reload. web_test.js runs it in Chromium, smoke.js in
// Firefox; the scalings to compare with are computed here from the canvas's
// own picture.
'use strict';
const { describe, it: test } = require('node:test');
const assert = require('node:assert/strict');
const { pressSheet, waitFor, withTimeout, closeAtEnd, Game, EVAL_MS, CLOSE_MS } = require('./harness');
const { readPng } = require('./png');

const MAIN = pressSheet('menu.bmp');
const TEST_TIMEOUT_MS = 120000;

// Windows and frames, CSS pixels at one device pixel each; least: the
// picture's least share of the page, and of its limiting side.
const SIZES = [
  { width: 1280, height: 720, least: { page: 0.6, side: 0.9 } },
  { width: 1366, height: 657, least: { page: 0.6, side: 0.9 } },
  { width: 1536, height: 730, least: { page: 0.6, side: 0.9 } },
  { width: 1920, height: 969, least: { page: 0.6, side: 0.9 } },
  { width: 2560, height: 1300, least: { page: 0.35, side: 0.9 } },
  { width: 1400, height: 1000, least: { page: 0.6, side: 0.85 } },
  { width: 800, height: 450, least: { page: 0.6, side: 0.9 } },
  { width: 320, height: 240, least: { page: 0.5, side: 0.75 } },
];

// Where the picture is, how the page draws it, and what of the page lies over
// it: the elements found at points across it other than the canvas, and the
// boxes of the page's buttons and line that meet it.
function placing() {
  const canvas = document.getElementById('canvas');
  const r = canvas.getBoundingClientRect();
  const over = new Set();
  for (let i = 0; i < 32; i++)
    for (let j = 0; j < 24; j++) {
      const e = document.elementFromPoint(r.left + (i + 0.5) * r.width / 32, r.top + (j + 0.5) * r.height / 24);
      if (e !== canvas)
        over.add(e ? e.id || e.tagName : 'nothing');
    }
  for (const e of document.querySelectorAll('#corner button, #line, #touch button')) {
    const b = e.getBoundingClientRect();
    if (b.width > 0 && b.height > 0 && getComputedStyle(e).display !== 'none' &&
        b.left < r.right && r.left < b.right && b.top < r.bottom && r.top < b.bottom)
      over.add(`${e.id || e.textContent} ${[b.left, b.top, b.width, b.height].join(',')}`);
  }
  return { x: r.x, y: r.y, width: r.width, height: r.height, innerWidth, innerHeight,
           scaling: canvas.dataset.scaling, over: [...over],
           form: ['beside', 'stacked', 'folded', 'folded-row'].filter(f => document.body.classList.contains(f)) };
}

// What placing() says of a page is wrong with it, for a page of size at
// least (size.least): '' when nothing.
function misplaced(p, size) {
  const { width: w, height: h } = size;
  const wrong = [];
  if (p.x < -0.01 || p.y < -0.01 || p.x + p.width > w + 0.01 || p.y + p.height > h + 0.01)
    wrong.push('off the page');
  if (Math.abs(p.width * 3 - p.height * 4) > 4)
    wrong.push('not 4:3');
  if (p.width * p.height < size.least.page * w * h)
    wrong.push(`${(100 * p.width * p.height / (w * h)).toFixed(1)} % of the page`);
  if (Math.max(p.width / w, p.height / h) < size.least.side)
    wrong.push(`${(100 * Math.max(p.width / w, p.height / h)).toFixed(1)} % of the limiting side`);
  if (p.over.length)
    wrong.push(`covered by ${p.over.join('; ')}`);
  return wrong.join(', ');
}

// The colour of a sampler's pixel (x, y), clamped to its edges.
const at = (s, x, y) => s.at(Math.min(s.width - 1, Math.max(0, x)), Math.min(s.height - 1, Math.max(0, y)));

// A picture w x h (RGB, 3 bytes a pixel) of sampler s ({ width, height, at(x, y) }) by nearest neighbour.
function nearest(s, w, h) {
  const out = new Uint8Array(w * h * 3);
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++)
      out.set(at(s, Math.floor((x + 0.5) * s.width / w), Math.floor((y + 0.5) * s.height / h)), 3 * (y * w + x));
  return out;
}

// The same by bilinear filtering, sample points at the pixels' middles.
function bilinear(s, w, h) {
  const out = new Uint8Array(w * h * 3);
  for (let y = 0; y < h; y++) {
    const v = (y + 0.5) * s.height / h - 0.5, y0 = Math.floor(v), fy = v - y0;
    for (let x = 0; x < w; x++) {
      const u = (x + 0.5) * s.width / w - 0.5, x0 = Math.floor(u), fx = u - x0;
      const a = at(s, x0, y0), b = at(s, x0 + 1, y0), c = at(s, x0, y0 + 1), d = at(s, x0 + 1, y0 + 1);
      for (let k = 0; k < 3; k++)
        out[3 * (y * w + x) + k] = Math.round((a[k] * (1 - fx) + b[k] * fx) * (1 - fy) + (c[k] * (1 - fx) + d[k] * fx) * fy);
    }
  }
  return out;
}

// Sharp bilinear: enlarged by the whole number just above the scale by
// nearest neighbour, then bilinear down to w x h.
function sharpBilinear(s, w, h) {
  const k = Math.ceil(Math.min(w / s.width, h / s.height) - 1e-9);
  return bilinear({ width: s.width * k, height: s.height * k, at: (x, y) => s.at(Math.floor(x / k), Math.floor(y / k)) }, w, h);
}

// The mean difference of two RGB pictures' channels, and the largest.
function distance(rgb, screen) {
  let sum = 0, most = 0;
  for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4)
    for (let k = 0; k < 3; k++) {
      const d = Math.abs(rgb[i + k] - screen.rgba[j + k]);
      sum += d;
      most = Math.max(most, d);
    }
  return { mean: sum / rgb.length, most };
}

// A Shot (harness.js) as a sampler.
const sampler = shot => ({ width: 640, height: 480, at: (x, y) => shot.at(x, y) });

module.exports = function scaling(shared, engine) {
  const it = (name, fn) => test(name, { timeout: TEST_TIMEOUT_MS }, fn);

  async function mainMenu(t, size) {
    const game = await Game.create(shared.browser, size);
    closeAtEnd(t, 'the page', () => game.close());
    await game.goto(shared.server.url);
    assert.ok(await game.waitPicture(MAIN[0], 20), "the main menu's idle quadrant");
    return game;
  }

  const placed = game => withTimeout(game.driver.evaluate(placing), EVAL_MS, "the picture's place");

  // Resizes the page and waits until the picture has followed: the same
  // place twice in a row, a fresh one each time.
  async function resized(game, size) {
    await withTimeout(game.driver.resize(size.width, size.height), CLOSE_MS, "the page's size");
    let last = '';
    let p = null;
    await waitFor(async () => {
      p = await placed(game);
      const now = JSON.stringify(p);
      const same = now === last && p.innerWidth === size.width && p.innerHeight === size.height;
      last = now;
      return same;
    }, 5);
    return p;
  }

  // The screen's pixels where the canvas is, and the canvas's own picture.
  async function shown(game) {
    const picture = await game.settle();
    const p = await placed(game);
    const screen = readPng(await withTimeout(game.driver.screenshot({ x: p.x, y: p.y, width: p.width, height: p.height }),
                                             EVAL_MS, 'a screenshot'));
    return { picture, screen, p };
  }

  const pressed = game => game.driver.evaluate(() => document.getElementById('whole').getAttribute('aria-pressed'));
  const clickWhole = async game => {
    const b = await withTimeout(game.driver.box('#whole'), EVAL_MS, "the Whole pixels button's place");
    await game.driver.mouseMove(b.x + b.width / 2, b.y + b.height / 2);
    await game.driver.mouseDown();
    await game.driver.mouseUp();
  };

  describe(`the picture's size and sharpness, in ${engine}`, () => {
    it('takes the largest picture the page leaves room for, at every size, with nothing over it', async t => {
      const game = await mainMenu(t, SIZES[0]);
      for (const size of SIZES) {
        const p = await resized(game, size);
        t.diagnostic(`${size.width}x${size.height}: ${p.width}x${p.height} at (${p.x}, ${p.y}), ` +
                     `${(100 * p.width * p.height / (size.width * size.height)).toFixed(1)} % of the page, ` +
                     `${p.scaling}, ${p.form.join(' ')}`);
        assert.equal(misplaced(p, size), '', `${size.width}x${size.height}: ${JSON.stringify(p)}`);
        assert.equal(p.scaling, p.width < 640 ? 'smooth' : Number.isInteger(p.width / 640) ? 'whole' : 'sharp',
                     `${size.width}x${size.height}: how it is drawn`);
      }
      assert.ok(await game.waitPicture(MAIN[0], 2), 'still the whole picture');
      assert.deepEqual(await game.allErrors(), []);
    });

    it('draws sharp bilinear between whole-number scales: the main menu at 1536x730', async t => {
      const game = await mainMenu(t, { width: 1536, height: 730 });
      await resized(game, { width: 1536, height: 730 });
      const { picture, screen, p } = await shown(game);
      assert.equal(p.scaling, 'sharp');
      const s = sampler(picture);
      const d = {
        sharp: distance(sharpBilinear(s, screen.width, screen.height), screen),
        bilinear: distance(bilinear(s, screen.width, screen.height), screen),
        nearest: distance(nearest(s, screen.width, screen.height), screen),
      };
      t.diagnostic(`${screen.width}x${screen.height} device pixels; mean (largest) difference from the screen: ` +
                   Object.entries(d).map(([k, v]) => `${k} ${v.mean.toFixed(3)} (${v.most})`).join(', '));
      assert.ok(d.sharp.mean < d.bilinear.mean / 4 && d.sharp.mean < d.nearest.mean / 4,
                `closest to sharp bilinear, by far: ${JSON.stringify(d)}`);
      assert.ok(d.sharp.mean < 1, `sharp bilinear within rounding: ${JSON.stringify(d.sharp)}`);
      assert.deepEqual(await game.allErrors(), []);
    });

    it('Whole pixels: a whole-number scale, exactly the game\'s pixels; kept over a reload, off by default', async t => {
      const size = { width: 1400, height: 1100 };
      const game = await mainMenu(t, size);
      assert.equal(await pressed(game), 'false', 'off by default');
      assert.equal((await resized(game, size)).scaling, 'sharp', 'off: between whole numbers');
      await clickWhole(game);
      assert.ok(await waitFor(async () => await pressed(game) === 'true', 5), 'on, by a click');
      const on = await resized(game, size);
      assert.deepEqual([on.width, on.height, on.scaling], [1280, 960, 'whole'], JSON.stringify(on));
      assert.equal(misplaced(on, { ...size, least: { page: 0, side: 0 } }), '');
      const { picture, screen } = await shown(game);
      const exact = distance(nearest(sampler(picture), 1280, 960), screen);
      assert.deepEqual([screen.width, screen.height, exact.most], [1280, 960, 0], 'every game pixel a 2x2 square');
      assert.ok(await waitFor(() => game.driver.evaluate(() => document.activeElement.id === 'canvas'), 5),
                'the canvas keeps the keys');
      for (const want of ['true', 'false']) {
        await withTimeout(game.driver.reload(), 2 * CLOSE_MS, 'the page to reload');
        assert.ok(await game.waitPicture(MAIN[0], 20), "the main menu's idle quadrant, reloaded");
        assert.equal(await pressed(game), want, 'as it was before the reload');
        assert.equal((await resized(game, size)).scaling, want === 'true' ? 'whole' : 'sharp');
        if (want === 'true')
          await clickWhole(game);
      }
      // The game's own item, which older pages read too, holds nothing of it.
      const items = await game.driver.evaluate(() => {
        try {
          return [localStorage.getItem('catchline'), localStorage.getItem('catchline-page')];
        } catch (e) {
          return ['refused', 'refused'];
        }
      });
      assert.ok(items[0] === null || /^version=1\n(\w+=[01]\n)*$/.test(items[0]) && !/whole/.test(items[0]),
                `the game's item: ${JSON.stringify(items[0])}`);
      assert.equal(items[1], 'version=1\nwholepixels=0\n', "the page's item");
      assert.deepEqual(await game.allErrors(), []);
    });
  });
};

Object.assign(module.exports, { placing, misplaced, nearest, bilinear, sharpBilinear, distance, sampler });
