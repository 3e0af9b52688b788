// The web version as an app for a home screen, in Debian's chromium: the
// browser's own installability check and its reading of the manifest, play
// without a network after one visit, and a new version taken up at the next
// start of the page, never under a running game. The site is served from a
// sub-folder, as a game portal would. The same environment as web_test.js.
'use strict';
const { describe, it: test } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { pressSheet, shareBrowser, withTimeout, closeAtEnd, serve, headLeft, toLevel, waitFor, Game, CLOSE_MS } =
  require('./harness');
const { readPng } = require('./png');

const webDir = process.env.CATCHLINE_WEB_DIR;

const MAIN = pressSheet('menu.bmp');
const DIFI = pressSheet('dificulty.bmp');
const FOLDER = 'games/catchline/';

// How long the worker may take to fetch the files and be ready, on a busy machine.
const WORKER_SECONDS = 30;
const TEST_TIMEOUT_MS = 150000;
const it = (name, fn) => test(name, { timeout: TEST_TIMEOUT_MS }, fn);

// The browser the tests share (the installability check needs one of its own).
const shared = shareBrowser(webDir);

// What tools/web.sh wrote into the worker: the version, the digest and the files.
function packed(dir) {
  const sw = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  return { version: /var VERSION = '([^']+)'/.exec(sw)[1], digest: /var DIGEST = '([^']+)'/.exec(sw)[1],
           files: JSON.parse(/var FILES = (\[[^\]]*\])/.exec(sw)[1]) };
}

// The digest tools/web.sh writes into the worker: SHA-256 of the files one
// after the other in the list's order, its first 16 hex digits.
function digestOf(dir, files) {
  const sum = crypto.createHash('sha256');
  for (const f of files)
    sum.update(fs.readFileSync(path.join(dir, f)));
  return sum.digest('hex').slice(0, 16);
}

// A copy of the site in FOLDER of a folder of its own, served: the test may
// change its files. The server closes and the copy goes when the test ends.
async function serveCopy(t) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'catchline-app-'));
  closeAtEnd(t, `the copy of the site in ${root} removed`, () => fs.rmSync(root, { recursive: true, force: true }));
  const dir = path.join(root, FOLDER);
  fs.cpSync(webDir, dir, { recursive: true });
  const server = await serve(root);
  closeAtEnd(t, `the server of ${server.url}`, () => server.close());
  return { dir, server, url: server.url + FOLDER };
}

function evaluate(page, fn, arg) {
  return withTimeout(page.evaluate(fn, arg), CLOSE_MS, 'an answer from the page');
}

// The page's worker registration: the state of its active, waiting and
// installing workers (null where there is none), whether a worker serves the
// page, and which version the page itself is.
function workers(page) {
  return evaluate(page, async () => {
    const r = await navigator.serviceWorker.getRegistration();
    const state = w => w ? w.state : null;
    return { active: r ? state(r.active) : null, waiting: r ? state(r.waiting) : null,
             installing: r ? state(r.installing) : null, controlled: !!navigator.serviceWorker.controller,
             version: document.querySelector('meta[name=version]').content };
  });
}

// Waits until the page's workers are as want says (see workers()); the last
// seen. A page that loads itself again meanwhile is asked again.
async function waitWorkers(page, want, what) {
  let seen;
  const ok = await waitFor(async () => {
    seen = await workers(page).catch(e => ({ error: e.message }));
    return Object.keys(want).every(k => seen[k] === want[k]);
  }, WORKER_SECONDS);
  assert.ok(ok, `${what}: ${JSON.stringify(seen)}`);
  return seen;
}

// The cache names of the site, and of each this game's cache the files it holds.
function caches(page) {
  return evaluate(page, async () => {
    const out = {};
    for (const name of await self.caches.keys())
      out[name] = (await (await self.caches.open(name)).keys()).map(r => r.url).sort();
    return out;
  });
}

// The version of index.html as the page would get it now, through its worker.
function servedVersion(page) {
  return evaluate(page, async () => {
    const text = await (await fetch('index.html')).text();
    return /<meta name="version" content="([^"]*)">/.exec(text)[1];
  });
}

// From the main menu through PLAY and EASY to a level, and an arrow that sets
// the line running: the game plays.
async function plays(game) {
  assert.ok(await game.waitPicture(MAIN[0], 20), "the main menu's idle quadrant");
  await toLevel(game, 0, { MAIN, DIFI });
  assert.ok(await game.holdKeyUntil('ArrowLeft', s => headLeft(s) >= 0 && headLeft(s) < 310), 'the line runs left');
}

describe('the page as an app', () => {
  it("Chromium finds it installable, reads its manifest without an error and finds the manifest's icons", async t => {
    const site = await serveCopy(t);
    // Chromium says in-incognito of every page of a fresh playwright context:
    // the check needs a browser profile of its own.
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'catchline-profile-'));
    closeAtEnd(t, `the profile ${profile} removed`, () => fs.rmSync(profile, { recursive: true, force: true }));
    const context = await withTimeout(chromium.launchPersistentContext(profile, {
      executablePath: process.env.CATCHLINE_CHROMIUM || '/usr/bin/chromium',
      args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking'],
    }), 60000, 'chromium with a profile to start');
    closeAtEnd(t, 'chromium with a profile', () => context.close());
    const page = context.pages()[0] || await withTimeout(context.newPage(), CLOSE_MS, 'a new page');
    const game = new Game(page);
    await game.goto(site.url);
    assert.ok(await game.waitPicture(MAIN[0], 20), 'the main menu');
    const cdp = await withTimeout(context.newCDPSession(page), CLOSE_MS, 'a DevTools session');
    let errors;
    const installable = await waitFor(async () => {
      errors = (await withTimeout(cdp.send('Page.getInstallabilityErrors'), CLOSE_MS, 'the installability check'))
        .installabilityErrors;
      return errors.length === 0;
    }, WORKER_SECONDS);
    assert.ok(installable, `installability errors: ${JSON.stringify(errors)}`);

    const manifest = await withTimeout(cdp.send('Page.getAppManifest'), CLOSE_MS, 'the manifest');
    assert.equal(manifest.url, `${site.url}manifest.webmanifest`);
    assert.deepEqual(manifest.errors, []);
    const read = manifest.manifest;
    assert.deepEqual({ name: read.name, startUrl: read.startUrl, scope: read.scope, display: read.display,
                       backgroundColor: read.backgroundColor, themeColor: read.themeColor },
                     { name: 'catchline', startUrl: site.url, scope: site.url, display: 'kFullscreen',
                       backgroundColor: 'rgba(0,0,0,1)', themeColor: 'rgba(0,0,0,1)' });
    // Each icon, and Apple's, as the page's address gives it: there, a PNG of
    // the size it says. The maskable one keeps the picture in the middle
    // circle of two fifths of its size in radius, black outside.
    const raw = JSON.parse(manifest.data);
    const icons = raw.icons.map(i => ({ url: new URL(i.src, manifest.url).href, sizes: i.sizes, purpose: i.purpose }));
    icons.push({ url: await evaluate(page, () => document.querySelector('link[rel=apple-touch-icon]').href),
                 sizes: '180x180' });
    assert.deepEqual(read.icons.map(i => i.url), icons.slice(0, -1).map(i => i.url));
    assert.deepEqual(raw.icons.map(i => `${i.sizes} ${i.purpose || 'any'}`), ['192x192 any', '512x512 any', '512x512 maskable']);
    for (const icon of icons) {
      const bytes = await evaluate(page, async url => {
        const r = await fetch(url);
        return r.ok ? btoa(String.fromCharCode(...new Uint8Array(await r.arrayBuffer()))) : null;
      }, icon.url);
      assert.ok(bytes, `${icon.url} is there`);
      const png = readPng(Buffer.from(bytes, 'base64'));
      assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.url);
      if (icon.purpose === 'maskable') {
        let outside = 0, inside = 0;
        for (let y = 0; y < png.height; y++)
          for (let x = 0; x < png.width; x++) {
            const i = 4 * (y * png.width + x), lit = png.rgba[i] || png.rgba[i + 1] || png.rgba[i + 2];
            const d = Math.hypot(x + 0.5 - png.width / 2, y + 0.5 - png.height / 2);
            if (lit)
              d <= png.width * 2 / 5 ? inside++ : outside++;
          }
        assert.deepEqual({ outside, some: inside > 1000 }, { outside: 0, some: true }, 'lit pixels of the maskable icon');
      }
    }
    const meta = await evaluate(page, () => Object.fromEntries([...document.querySelectorAll('meta[name]')]
      .map(m => [m.name, m.content])));
    assert.deepEqual({ capable: meta['apple-mobile-web-app-capable'], mobile: meta['mobile-web-app-capable'],
                       title: meta['apple-mobile-web-app-title'], bar: meta['apple-mobile-web-app-status-bar-style'],
                       theme: meta['theme-color'] },
                     { capable: 'yes', mobile: 'yes', title: 'catchline', bar: 'black', theme: '#000000' });
    assert.deepEqual(game.errors, []);
  });

  it('after one visit the worker keeps every file, each sent once, and the game plays without a network', async t => {
    const site = await serveCopy(t);
    const { version, digest, files } = packed(site.dir);
    const game = await Game.create(shared.browser);
    closeAtEnd(t, 'the page', () => game.close());
    await game.goto(site.url);
    assert.ok(await game.waitPicture(MAIN[0], 20), 'the main menu');
    await waitWorkers(game.page, { active: 'activated', version }, 'the worker ready');
    assert.deepEqual(await caches(game.page),
                     { [`catchline ${site.url} ${version} ${digest}`]: files.map(f => site.url + f).sort() });
    // The worker's copies are checked with the server, not sent again; only
    // the page itself is (Chromium keeps a page apart from its other files).
    const total = fs.readdirSync(site.dir).reduce((sum, f) => sum + fs.statSync(path.join(site.dir, f)).size, 0);
    const page = fs.statSync(path.join(site.dir, 'index.html')).size;
    t.diagnostic(`bytes sent ${site.server.bytes()}, the site ${total}`);
    assert.ok(site.server.bytes() <= total + page, `${site.server.bytes()} bytes sent for ${total} of files`);

    await withTimeout(game.page.context().setOffline(true), CLOSE_MS, 'the page offline');
    await site.server.close();
    await withTimeout(game.page.reload(), 2 * CLOSE_MS, 'the page reloaded');
    assert.equal((await workers(game.page)).controlled, true, 'the worker serves the page');
    await plays(game);
    assert.deepEqual(game.errors, []);
  });

  // Where there is no worker the page plays as it did before it had one; the
  // browser's own word on a worker's script it cannot fetch is the only error.
  const without = [
    { name: 'a host that leaves sw.js out', missing: ['sw.js'], errors: [/bad HTTP response code \(404\)/] },
    { name: 'a browser without service workers', init: () => { delete Navigator.prototype.serviceWorker; },
      errors: [] },
  ];
  for (const c of without) {
    it(`${c.name}: the game plays all the same`, async t => {
      const site = await serveCopy(t);
      for (const name of c.missing || [])
        fs.rmSync(path.join(site.dir, name));
      const game = await Game.create(shared.browser, { init: c.init });
      closeAtEnd(t, 'the page', () => game.close());
      await game.goto(site.url);
      await plays(game);
      assert.ok(await waitFor(() => game.errors.length >= c.errors.length, 10), 'the registration tried');
      assert.equal(game.errors.length, c.errors.length, game.errors.join('; '));
      c.errors.forEach((e, i) => assert.match(game.errors[i], e));
      assert.equal(await evaluate(game.page, async () =>
        !!navigator.serviceWorker && !!(await navigator.serviceWorker.getRegistration())), false, 'no worker');
    });
  }

  it('a new version is fetched whole while the game plays and taken up at the next start, never under a running game',
     async t => {
    const site = await serveCopy(t);
    const old = packed(site.dir);
    const game = await Game.create(shared.browser);
    closeAtEnd(t, 'the page', () => game.close());
    await game.goto(site.url);
    await waitWorkers(game.page, { active: 'activated' }, 'the worker ready');
    await withTimeout(game.page.reload(), 2 * CLOSE_MS, 'the page reloaded');
    await waitWorkers(game.page, { controlled: true, version: old.version }, 'the page served by the worker');
    assert.ok(await game.waitPicture(MAIN[0], 20), 'the main menu');
    await toLevel(game, 0, { MAIN, DIFI });
    await evaluate(game.page, () => { window.stillTheFirstPage = true; });

    // The host gets the next version, uploaded file by file: the page says
    // so, and the worker with the files' new digest.
    const next = `${old.version}.1`;
    const page = path.join(site.dir, 'index.html'), sw = path.join(site.dir, 'sw.js');
    const oldPage = fs.readFileSync(page, 'utf8'), nextPage = oldPage.split(old.version).join(next);
    fs.writeFileSync(page, nextPage);
    const nextDigest = digestOf(site.dir, old.files);
    fs.writeFileSync(page, oldPage);
    fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').split(old.version).join(next).split(old.digest).join(nextDigest));
    const update = () => evaluate(game.page, () =>
      navigator.serviceWorker.getRegistration().then(r => r.update()).then(() => 'checked', e => e.message));
    // Halfway through, with the old page still there or a file missing, the
    // new version is not installed at all; the old one goes on serving.
    const refused = async what => {
      t.diagnostic(`an update with ${what}: ${await update()}`);
      await waitWorkers(game.page, { installing: null, waiting: null, active: 'activated' }, `${what}: not installed`);
      assert.equal(await servedVersion(game.page), old.version, what);
    };
    await refused('the old index.html');
    fs.writeFileSync(page, nextPage);
    const wasm = path.join(site.dir, 'catchline.wasm');
    fs.renameSync(wasm, `${wasm}.away`);
    await refused('catchline.wasm missing');
    fs.renameSync(`${wasm}.away`, wasm);

    t.diagnostic(`an update: ${await update()}`);
    await waitWorkers(game.page, { waiting: 'installed', version: old.version }, 'the new version installed');
    const nextCache = `catchline ${site.url} ${next} ${nextDigest}`;
    const kept = await caches(game.page);
    assert.deepEqual(kept[nextCache], old.files.map(f => site.url + f).sort(), "the new version's files, all of them");
    assert.ok(kept[`catchline ${site.url} ${old.version} ${old.digest}`], "the old version's cache");
    // The running game goes on with the old version's files, unreloaded.
    assert.equal(await servedVersion(game.page), old.version);
    assert.equal(await evaluate(game.page, () => window.stillTheFirstPage), true, 'the page was not reloaded');
    assert.ok(await game.holdKeyUntil('ArrowLeft', s => headLeft(s) >= 0 && headLeft(s) < 310), 'the line runs left');

    // A second page opened meanwhile plays the old version too, and the new
    // one waits on.
    const second = new Game(await withTimeout(game.page.context().newPage(), CLOSE_MS, 'a second page'));
    await second.goto(site.url);
    assert.ok(await second.waitPicture(MAIN[0], 20), "the second page's main menu");
    assert.deepEqual(await workers(second.page),
                     { active: 'activated', waiting: 'installed', installing: null, controlled: true, version: old.version });
    await withTimeout(second.page.close(), CLOSE_MS, 'the second page to close');

    // The next start of the game, the only page left: the new version.
    await withTimeout(game.page.reload(), 2 * CLOSE_MS, 'the page reloaded');
    await waitWorkers(game.page, { version: next, controlled: true, active: 'activated', waiting: null },
                      'the new version serving the page');
    assert.ok(await game.waitPicture(MAIN[0], 20), 'the main menu of the new version');
    assert.deepEqual(Object.keys(await caches(game.page)), [nextCache], 'only the new version kept');
    assert.equal(await servedVersion(game.page), next);
    assert.deepEqual([...game.errors, ...second.errors], []);
  });
});
