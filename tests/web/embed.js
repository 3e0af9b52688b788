// The web version in a frame of another site's page, as a game portal embeds
// it: the game served from 127.0.0.1, the page around it from localhost (two
// sites, two real servers), each frame with the attributes and the size a
// portal might give it. Every input is a player's: the mouse at the frame's
// place on the outer page plus the point inside it, and the keyboard, which
// goes wherever the focus is. embed_test.js runs it in Chromium (with sound
// held until a gesture, as in a real browser), embed_firefox_test.js in
// Firefox. Needs what web_test.js needs.
'use strict';
const { describe, it: test, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pressSheet, shareBrowser, closeAtEnd, serve, withTimeout, waitFor, headLeft, toLevel, launch,
        SLOW_MOTION, FREEZE, Game, playwrightDriver, CLOSE_MS, EVAL_MS } = require('./harness');
const { launchEngine } = require('./engines');
const scaling = require('./scaling');

const MAIN = pressSheet('menu.bmp');
const DIFI = pressSheet('dificulty.bmp');
const menus = { MAIN, DIFI };
const BLUE = [0, 0, 255];
const TEST_TIMEOUT_MS = 120000;

// The outer page: far larger than its window, so that anything that scrolls
// it shows; the frame near its top left, and room beside the frame for a click.
const WINDOW = { width: 1400, height: 900 };
const FRAME_AT = { x: 40, y: 30 };
const OUTSIDE = { x: 20, y: 880 };

// An itch.io-like frame's attributes: an allow list with full screen, pads and sound.
const ITCH = 'allow="autoplay; fullscreen *; gamepad; accelerometer; encrypted-media; xr-spatial-tracking" ' +
             'allowfullscreen';

// The frames. picture: the picture's width in CSS pixels at one device pixel
// a CSS pixel, where the frame's height limits it (the page's buttons and
// line fold beside it, or go beside it in a wide frame); least: its least
// share of the frame and of the frame's limiting side (misplaced in
// scaling.js) where the page's fonts decide it; fullscreen: whether the
// frame allows it (undefined: as the browser decides); originless: a sandbox
// without allow-same-origin; away: a click outside pauses, and a click back
// and an arrow go on.
const FRAMES = [
  { name: 'an itch.io-like frame', attrs: ITCH, width: 1280, height: 720, picture: 960, fullscreen: true, away: true },
  { name: 'sandbox="allow-scripts"', attrs: 'sandbox="allow-scripts" allowfullscreen', width: 800, height: 450,
    picture: 600, originless: true, away: true },
  { name: 'sandbox="allow-scripts allow-same-origin"', attrs: 'sandbox="allow-scripts allow-same-origin"',
    width: 640, height: 360, picture: 480, fullscreen: false },
  // The folded buttons, 26 pixels wide, 2 from the edge and 2 from the picture.
  { name: 'no full screen allowed', attrs: 'allow="autoplay; gamepad"', width: 320, height: 240, picture: 260,
    fullscreen: false },
  { name: 'allow="gamepad \'none\'"', attrs: 'allow="autoplay; fullscreen; gamepad \'none\'" allowfullscreen',
    width: 800, height: 450, picture: 600, fullscreen: true },
];

// The sizes a frame takes one after another, and the picture's in each.
const RESIZES = [
  { width: 800, height: 450, picture: 600 },
  { width: 1280, height: 960, least: { page: 0.75, side: 0.85 } },
  { width: 320, height: 240, picture: 260 },
  { width: 1280, height: 720, picture: 960 },
  { width: 640, height: 360, picture: 480 },
];

// Runs in every frame before its page: each uncaught error and console error,
// kept where the test reads them (frame.evaluate), whatever the browser's
// driver reports of a frame of another site.
function watchErrors() {
  window.embedErrors = [];
  window.addEventListener('error', e => window.embedErrors.push(`error: ${e.message}`));
  window.addEventListener('unhandledrejection', e => {
    if (!e.defaultPrevented)
      window.embedErrors.push(`unhandled rejection: ${e.reason}`);
  });
  const error = console.error;
  console.error = (...args) => {
    window.embedErrors.push(`console error: ${args.join(' ')}`);
    error.apply(console, args);
  };
}

// The outer page of a frame at src with attrs, width x height.
function outerPage(src, { attrs, width, height }) {
  return `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>A game portal</title><link rel="icon" href="data:,">
<style>
  body { margin: 0; width: 3000px; height: 3000px; background: #234; }
  iframe { position: absolute; left: ${FRAME_AT.x}px; top: ${FRAME_AT.y}px; border: 0; padding: 0; }
</style></head>
<body><iframe src="${src}" width="${width}" height="${height}" ${attrs}></iframe></body></html>
`;
}

// Chromium's pages and Firefox's, as { page, close }: page answers
// playwright's and puppeteer's common names (mouse, keyboard, evaluate,
// waitForSelector, on).
async function chromiumBrowser() {
  const browser = await launch(['--autoplay-policy=user-gesture-required']);
  return {
    // touch: a touch screen without a fine pointer (the page's touch layout).
    newPage: async ({ width, height, touch = false }) => {
      const options = { viewport: { width, height }, ...(touch ? { hasTouch: true, isMobile: true } : {}) };
      const context = await withTimeout(browser.newContext(options), CLOSE_MS, 'a new browser context');
      try {
        await withTimeout(context.addInitScript(watchErrors), CLOSE_MS, 'the error watch added');
        return { page: await withTimeout(context.newPage(), CLOSE_MS, 'a new page'), close: () => context.close() };
      } catch (e) {
        await withTimeout(context.close(), CLOSE_MS, 'a browser context to close');
        throw e;
      }
    },
    close: () => browser.close(),
  };
}

async function firefoxBrowser() {
  const browser = await launchEngine('firefox');
  return {
    newPage: async size => {
      const { page, context } = await browser.newPage(size);
      try {
        await withTimeout(page.evaluateOnNewDocument(watchErrors), CLOSE_MS, 'the error watch added');
      } catch (e) {
        await withTimeout(context.close(), CLOSE_MS, 'a browser context to close');
        throw e;
      }
      return { page, close: () => context.close() };
    },
    close: () => browser.close(),
  };
}

// The harness's driver of the game in the frame: the page's mouse and keys,
// the frame's script; a point of the picture is the frame's place on the
// outer page plus the point's place in the frame.
function frameDriver(page, iframe, frame) {
  return {
    ...playwrightDriver(page),
    evaluate: (fn, arg) => frame.evaluate(fn, arg),
    box: async selector => {
      const outer = await iframe.boundingBox();
      const r = await frame.evaluate(s => {
        const b = document.querySelector(s).getBoundingClientRect();
        return [b.x, b.y, b.width, b.height];
      }, selector);
      return { x: outer.x + r[0], y: outer.y + r[1], width: r[2], height: r[3] };
    },
    laterErrors: () => frame.evaluate(() => window.embedErrors || ['the error watch never ran in the frame']),
  };
}

// The paused view: the picture dimmed (no full blue left) under the words
// PAUSED and PRESS AN ARROW KEY in white, about the middle.
const pausedView = s => s.count(BLUE) === 0 && s.count([255, 255, 255], 200, 205, 440, 265) > 100;

module.exports = function embedded(engine) {
  const it = (name, fn) => test(name, { timeout: TEST_TIMEOUT_MS }, fn);
  const shared = shareBrowser(process.env.CATCHLINE_WEB_DIR, engine === 'chromium' ? chromiumBrowser : firefoxBrowser,
                              engine);
  // The outer pages, one a frame, from their own server on the other
  // loopback name; made for the first test, once the game's server is up.
  const outer = {};
  async function outerServer() {
    if (!outer.dir) {
      outer.dir = fs.mkdtempSync(path.join(os.tmpdir(), 'catchline-portal-'));
      FRAMES.forEach((f, i) => fs.writeFileSync(path.join(outer.dir, `${i}.html`), outerPage(shared.server.url, f)));
      outer.server = await serve(outer.dir);
      outer.url = outer.server.url.replace('//127.0.0.1:', '//localhost:');
    }
    if (!outer.server)
      throw new Error('the outer pages\' server did not start');
  }
  after(async () => {
    try {
      if (outer.server)
        await outer.server.close();
    } finally {
      if (outer.dir)
        fs.rmSync(outer.dir, { recursive: true, force: true });
    }
  }, { timeout: 2 * CLOSE_MS });

  // The outer page of frame k, its frame and the game in it; touch: on a touch screen.
  async function portal(t, k, touch = false) {
    await outerServer();
    const { page, close } = await shared.browser.newPage({ ...WINDOW, touch });
    closeAtEnd(t, 'the outer page', close);
    await withTimeout(page.goto(`${outer.url}${k}.html`), 2 * CLOSE_MS, 'the outer page to load');
    const iframe = await withTimeout(page.waitForSelector('iframe'), CLOSE_MS, 'the frame');
    const frame = await withTimeout(iframe.contentFrame(), CLOSE_MS, "the frame's page");
    return Object.assign(new Game(null, frameDriver(page, iframe, frame)), { outerPage: page, iframe, frame });
  }

  // fn run in the game's frame, or in the outer page; bounded.
  const inFrame = (game, fn) => withTimeout(game.frame.evaluate(fn), EVAL_MS, "an answer from the game's frame");
  const inOuter = (game, fn) => withTimeout(game.outerPage.evaluate(fn), EVAL_MS, 'an answer from the outer page');

  // Where the picture is in the frame, how it is drawn and what lies over it
  // (placing in scaling.js), and the canvas's own smoothing.
  const placing = game => inFrame(game, scaling.placing).then(async p => ({
    ...p, rendering: await inFrame(game, () => getComputedStyle(document.getElementById('canvas')).imageRendering) }));

  // The whole picture as large as f says, centred in the frame, nothing of
  // the page over it; smoothed below one device pixel a game pixel.
  async function fitsAt(game, f) {
    const p = await placing(game);
    const least = f.least || { page: 0, side: 0 };
    return scaling.misplaced(p, { width: p.innerWidth, height: p.innerHeight, least }) === '' &&
           (f.picture === undefined || Math.abs(p.width - f.picture) < 0.01) &&
           Math.abs(p.x - (p.innerWidth - p.width) / 2) <= 0.5 && Math.abs(p.y - (p.innerHeight - p.height) / 2) <= 0.5 &&
           p.rendering === (p.scaling === 'smooth' ? 'auto' : 'pixelated') &&
           p.scaling === (p.width < 640 ? 'smooth' : Number.isInteger(p.width / 640) ? 'whole' : 'sharp');
  }

  const outerScroll = game => inOuter(game, () => [scrollX, scrollY, document.scrollingElement.scrollTop]);
  const soundState = game => inFrame(game, () => {
    const audio = window.Module && Module.webAudio;
    return audio && audio.ctx ? audio.ctx.state : 'none';
  });
  const click = async (game, x, y) => {
    await withTimeout(game.driver.mouseMove(x, y), CLOSE_MS, 'the pointer moved');
    await withTimeout(game.driver.mouseDown(), CLOSE_MS, 'the button held');
    await withTimeout(game.driver.mouseUp(), CLOSE_MS, 'the button let go');
  };
  const clickPicture = async (game, x, y) => {
    const p = await game.pagePoint(x, y);
    await click(game, p.x, p.y);
  };

  describe(`the game in another site's frame, in ${engine}`, () => {
    FRAMES.forEach((f, k) => {
      it(`${f.name}, ${f.width}x${f.height}: the whole menu in view, PLAY by a click, an arrow starts the level`,
        async t => {
          const game = await portal(t, k);
          assert.ok(await game.waitPicture(MAIN[0], 20), "the main menu's idle quadrant");
          assert.ok(await waitFor(() => fitsAt(game, f), 5),
                    `the whole picture, ${f.picture} wide, centred: ${JSON.stringify(await placing(game))}`);
          const page = await inFrame(game, () => ({
            origin: window.origin, enabled: document.fullscreenEnabled,
            button: getComputedStyle(document.getElementById('fullscreen')).display !== 'none',
            sound: getComputedStyle(document.getElementById('sound')).display !== 'none',
          }));
          assert.equal(page.origin === 'null', !!f.originless, `the frame's origin ${page.origin}`);
          if (f.fullscreen !== undefined)
            assert.equal(page.enabled, f.fullscreen, 'full screen allowed in the frame');
          assert.equal(page.button, page.enabled, 'a Full screen button only where full screen is allowed');
          assert.ok(page.sound, 'the Sound button');

          // A click on the outer page is no gesture in the frame: no sound yet.
          await click(game, OUTSIDE.x, OUTSIDE.y);
          assert.notEqual(await soundState(game), 'running', 'no sound before a gesture in the frame');
          // A click on the picture away from every hotspot gives the game the
          // keys; the keys that scroll a page scroll neither page.
          await clickPicture(game, 330, 300);
          assert.ok(await waitFor(() => inFrame(game, () => document.activeElement.id === 'canvas' &&
                                                                  document.hasFocus()), 5), 'the canvas has the keys');
          for (const key of ['PageDown', 'End', 'ArrowDown', 'ArrowRight', 'ArrowUp', 'ArrowLeft'])
            await game.press(key);
          assert.deepEqual(await outerScroll(game), [0, 0, 0], 'the outer page never scrolls');
          // The arrows framed a hotspot: a pointer move takes the frame off.
          await clickPicture(game, 340, 310);
          assert.ok(await game.waitPicture(MAIN[0], 5), 'the main menu idle again');
          if (engine === 'chromium')
            assert.ok(await waitFor(async () => await soundState(game) === 'running', 5),
                      `the sound runs after a click in the frame: ${await soundState(game)}`);

          await toLevel(game, 0, menus);
          const letGo = await game.holdKeys([...SLOW_MOTION, ...FREEZE]);
          assert.ok(await game.holdKeyUntil('ArrowLeft', s => headLeft(s) >= 0 && headLeft(s) < 310),
                    'an arrow starts the line');
          assert.deepEqual(await outerScroll(game), [0, 0, 0], 'the outer page never scrolls');
          if (f.away) {
            await click(game, OUTSIDE.x, OUTSIDE.y);
            assert.ok(await game.waitShot(pausedView, 5), 'a click outside the frame pauses the game');
            const still = await game.settle(0.1, 3);
            // Back by a click on the black beside the picture: anywhere in the frame gives the game the keys.
            const p = await placing(game);
            const box = await withTimeout(game.iframe.boundingBox(), EVAL_MS, "the frame's box");
            assert.ok(p.x >= 20, 'black beside the picture');
            await click(game, box.x + p.x / 2, box.y + p.innerHeight / 2);
            assert.ok(await waitFor(() => inFrame(game, () => document.activeElement.id === 'canvas' &&
                                                                    document.hasFocus()), 5), 'the canvas has the keys');
            assert.equal(await game.waitShot(s => s.changedFrom(still) > 0, 0.5), false, 'still paused, back');
            assert.ok(await game.holdKeyUntil('ArrowLeft', s => !pausedView(s) && s.count(BLUE) > 5000, 5),
                      'a click back and an arrow go on');
          }
          await letGo();
          assert.deepEqual(await outerScroll(game), [0, 0, 0], 'the outer page never scrolls');
          assert.equal(await game.message(), '', 'no message in place of the game');
          assert.deepEqual(await game.allErrors(), []);
        });
    });

    // Emulated touch screens are Chromium's.
    if (engine === 'chromium')
      it('on a touch screen too, the Full screen button shows only where the frame allows full screen', async t => {
        for (const k of [0, 2]) {
          const game = await portal(t, k, true);
          assert.ok(await game.waitPicture(MAIN[0], 20), "the main menu's idle quadrant");
          const got = await inFrame(game, () => {
            const button = document.getElementById('fullscreen');
            return { touch: document.body.classList.contains('touch'), enabled: document.fullscreenEnabled,
                     inControls: document.getElementById('side').contains(button),
                     shown: getComputedStyle(button).display !== 'none' };
          });
          assert.deepEqual(got, { touch: true, enabled: FRAMES[k].fullscreen, inControls: true,
                                  shown: FRAMES[k].fullscreen }, FRAMES[k].name);
          const p = await placing(game);
          assert.ok(p.width > 0 && scaling.misplaced(p, { width: p.innerWidth, height: p.innerHeight,
                                                           least: { page: 0, side: 0 } }) === '',
                    `the picture in view, nothing over it: ${JSON.stringify(p)}`);
          assert.deepEqual(await game.allErrors(), []);
        }
      });

    it('sandbox="allow-scripts" with catchline.pack.js missing: a message in the frame, never a blank canvas',
      async t => {
        const broken = await serve(process.env.CATCHLINE_WEB_DIR, ['catchline.pack.js']);
        closeAtEnd(t, `the server of ${broken.url}`, () => broken.close());
        await outerServer();
        fs.writeFileSync(path.join(outer.dir, 'broken.html'), outerPage(broken.url, FRAMES[1]));
        const game = await portal(t, 'broken');
        assert.ok(await waitFor(async () => /could not start: catchline\.pack\.js could not be loaded/
          .test(await game.message()), 20), `the message: ${await game.message()}`);
        assert.equal(await inFrame(game, () => document.getElementById('canvas').hidden), true);
      });

    it('the picture follows every resize of its frame: the largest that fits beside the buttons, none over it',
      async t => {
        const game = await portal(t, 0);
        assert.ok(await game.waitPicture(MAIN[0], 20), "the main menu's idle quadrant");
        for (const r of RESIZES) {
          await withTimeout(game.outerPage.evaluate(({ width, height }) => {
            const frame = document.querySelector('iframe');
            frame.width = width;
            frame.height = height;
          }, r), EVAL_MS, 'the frame resized');
          assert.ok(await waitFor(() => fitsAt(game, r), 5),
                    `${r.width}x${r.height}: the whole picture, ${r.picture || 'the most'} wide: ${JSON.stringify(await placing(game))}`);
        }
        assert.ok(await game.waitPicture(MAIN[0], 2), 'still the whole picture');
        assert.deepEqual(await game.allErrors(), []);
      });
  });
  return shared;
};
