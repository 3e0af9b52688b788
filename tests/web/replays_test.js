// Replays in a page: the Records panel offers the last try, saves it as a
// file that the desktop build's --check-replay passes with the line the page
// printed of it, and has the game watch it on the canvas (the picture plays,
// the line at the bottom shows, P pauses, Escape gives the screen back as it
// was); replays made by the desktop build (tests/samples/replay_samples.cpp)
// load with the desktop's very line and play to their end on the desktop's
// last picture; damaged and hand-edited files are refused with their reason;
// on a touch screen a tap on the picture leaves a replay and chooses nothing
// under it; a frame sandboxed to scripts only says that it may save no file.
// Needs what web_test.js needs, and CATCHLINE_SAMPLES (the samples' folder)
// and CATCHLINE_DESKTOP (the desktop game).
'use strict';
const { describe, it: test } = require('node:test');
const assert = require('node:assert/strict');
const { execFile } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { pressSheet, shareBrowser, closeAtEnd, serve, withTimeout, waitFor, toLevel, readBmp, quadrant, difficultyOf,
        SLOW_MOTION, FREEZE, Game, CLOSE_MS, EVAL_MS } = require('./harness');

const webDir = process.env.CATCHLINE_WEB_DIR;
const samples = process.env.CATCHLINE_SAMPLES;
const desktop = process.env.CATCHLINE_DESKTOP;
const MAIN = pressSheet('menu.bmp');
const DIFI = pressSheet('dificulty.bmp');
const EASY = 0;
const HARD = 2;
const SAMPLES = ['easy-turns', 'normal-slow', 'hard-frozen'];
const WHITE = [255, 255, 255];
const BLUE = [0, 0, 255];
// The rows of the box at the bottom that holds the replay's line.
const BOX_TOP = 440, BOX_BOTTOM = 471;
const PLAY = [90, 160];

const TEST_TIMEOUT_MS = 90000;
const it = (name, fn) => test(name, { timeout: TEST_TIMEOUT_MS }, fn);

const shared = shareBrowser(webDir);

function evaluate(game, fn, arg) {
  return withTimeout(game.page.evaluate(fn, arg), EVAL_MS, 'an answer from the page');
}

async function open(t, options) {
  const game = await Game.create(shared.browser, options);
  closeAtEnd(t, 'the page', () => game.close());
  await game.goto(shared.server.url);
  assert.ok(await game.waitPicture(MAIN[0]), "the main menu's idle quadrant");
  return game;
}

function folderFor(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'catchline-replays-'));
  closeAtEnd(t, `the folder ${dir} removed`, () => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

const panelOpen = game => evaluate(game, () => document.getElementById('records-panel').open);
const said = game => evaluate(game, () => document.getElementById('records-said').textContent);
const checkLine = game => evaluate(game, () => {
  const line = document.getElementById('replay-line');
  return line.hidden ? '' : line.textContent;
});
const click = (game, selector) => game.page.click(selector, { timeout: CLOSE_MS });

async function openPanel(game) {
  await withTimeout(game.page.getByRole('button', { name: 'Records', exact: true }).click(), CLOSE_MS,
                    'Records clicked');
  assert.ok(await waitFor(() => panelOpen(game), 5), 'the Records panel opens');
}

// Loads file by the panel's Load a replay, and waits for the panel's word on it.
async function loadReplay(game, file) {
  await evaluate(game, () => { document.getElementById('records-said').textContent = ''; });
  const [chooser] = await Promise.all([
    game.page.waitForEvent('filechooser', { timeout: CLOSE_MS }),
    click(game, '#replay-load'),
  ]);
  await withTimeout(chooser.setFiles(file), CLOSE_MS, 'the replay chosen');
  let now = '';
  assert.ok(await waitFor(async () => (now = await said(game)) !== '', 10), 'the panel says how it went');
  return now;
}

// The desktop game's check of a replay file: its exit status and what it printed.
function desktopCheck(file) {
  return new Promise(resolve => {
    execFile(desktop, ['--check-replay', file], { cwd: process.env.CATCHLINE_ROOT, timeout: 20000 },
             (error, stdout, stderr) => resolve({ status: error ? error.code : 0, stdout, stderr }));
  });
}

// The box at the bottom, as the game frames its lines: the white run of its
// bottom edge on row 471, { left, width }, or null where none is drawn.
function box(shot) {
  let left = -1, right = -1;
  for (let x = 0; x < 640; x++)
    if (shot.at(x, BOX_BOTTOM).every((c, k) => c === WHITE[k])) {
      if (left < 0)
        left = x;
      right = x;
    } else if (left >= 0) {
      break;
    }
  return right - left >= 100 ? { left, width: right - left + 1 } : null;
}

// Pixels of shot that differ from the RGB picture rgb, outside the box's rows.
function differingOutsideBox(shot, rgb) {
  let n = 0;
  for (let y = 0; y < 480; y++) {
    if (y >= BOX_TOP && y <= BOX_BOTTOM)
      continue;
    for (let x = 0; x < 640; x++) {
      const i = 4 * (y * 640 + x), j = 3 * (y * 640 + x);
      n += shot.px[i] !== rgb[j] || shot.px[i + 1] !== rgb[j + 1] || shot.px[i + 2] !== rgb[j + 2];
    }
  }
  return n;
}

// The pixels of a shot outside the box's rows, as RGB.
function outsideBox(shot) {
  const rgb = new Uint8Array(640 * 480 * 3);
  for (let p = 0; p < 640 * 480; p++)
    rgb.set(shot.px.subarray(4 * p, 4 * p + 3), 3 * p);
  return rgb;
}

// Watch: the panel closes, and the game takes the replay at its next wait:
// the picture changes from before and the line's box shows.
async function startWatching(game, before, selector = '#replay-watch') {
  await click(game, selector);
  assert.ok(await waitFor(async () => !await panelOpen(game), 5), 'Watch closes the panel');
  assert.ok(await game.waitShot(s => s.changedFrom(before) > 0 && box(s) !== null, 10),
            'the replay on the canvas, its line at the bottom');
}

// A byte of a replay file's check (CRC-32 of every byte before it) made good
// again after an edit: the file reads, and only playing it shows the edit.
function withCheck(bytes) {
  const out = Buffer.from(bytes);
  out.writeUInt32LE(zlib.crc32(out.subarray(0, out.length - 4)), out.length - 4);
  return out;
}

// Where the first try's first run's keys are: past the version, the stream's
// words, the try's fixed fields and its run count (one byte while under 128).
function firstKeysAt(bytes) {
  const versionEnd = 11 + bytes[10];
  const words = bytes[versionEnd + 3];
  const tryAt = versionEnd + 4 + 4 * words + 2;
  return tryAt + 1 + 8 + 1 + 1 + 1 + 4 + 4 + 1;
}

// The game's keys while a replay plays (easy-turns, 10.30 s at 1X), each
// seen in the line before the next is pressed (presses between two looks at
// the keys count once): - slows it to 1/2X (a longer word in the line), P
// pauses it (PAUSED joins the line, and the picture stands still) and plays
// it on, + brings it back to 1X; Up then makes it 2X.
async function speedAndPause(game) {
  const atOne = box(game.last).width;
  await game.press('-');
  assert.ok(await game.waitShot(s => box(s) && box(s).width > atOne, 5), '1/2X in the line');
  const slow = game.last;
  assert.ok(await game.waitShot(s => differingOutsideBox(s, outsideBox(slow)) > 0, 5), 'the replay plays on');
  await game.press('p');
  assert.ok(await game.waitShot(s => box(s) && box(s).width > box(slow).width, 5), 'PAUSED in the line');
  const paused = game.last;
  assert.equal(await game.waitShot(s => differingOutsideBox(s, outsideBox(paused)) > 0, 0.5), false,
               'the picture stands still while paused');
  await game.press('p');
  assert.ok(await game.waitShot(s => differingOutsideBox(s, outsideBox(paused)) > 0 && box(s) &&
                                     box(s).width === box(slow).width, 5), 'P again plays it on');
  await game.press('+');
  assert.ok(await game.waitShot(s => box(s) && box(s).width === atOne, 5), '1X in the line again');
  await game.press('ArrowUp');
}

// Runs in every page of a context before its own scripts: each uncaught
// error and console error, kept where the test reads them (a frame's too).
function watchErrors() {
  window.pageErrors = [];
  window.addEventListener('error', e => window.pageErrors.push(`error: ${e.message}`));
  window.addEventListener('unhandledrejection', e => window.pageErrors.push(`unhandled rejection: ${e.reason}`));
  const error = console.error;
  console.error = (...args) => {
    window.pageErrors.push(`console error: ${args.join(' ')}`);
    error.apply(console, args);
  };
}

describe('replays in the page', () => {
  it('a try at EASY: the panel offers it; saved, the desktop checks it with the page\'s line; watched on the ' +
     'canvas with its line, Escape giving the start wait back', async t => {
    const dir = folderFor(t);
    const game = await open(t);
    await openPanel(game);
    assert.equal(await evaluate(game, () => document.getElementById('replay-chosen').textContent),
                 'No try has been played yet.');
    assert.equal(await evaluate(game, () => document.getElementById('replay-watch').disabled), true,
                 'nothing to watch yet');
    await game.page.keyboard.press('Escape');
    assert.ok(await waitFor(async () => !await panelOpen(game), 5), 'Escape closes the panel');

    const start = await toLevel(game, EASY, { MAIN, DIFI });
    assert.ok(await game.holdKeyUntil('ArrowLeft', s => s.changedFrom(start) > 0, 5), 'the line set off');
    const tries = () => evaluate(game, () => JSON.parse(Module.UTF8ToString(Module._catchline_records_json(0)))
      .levels[0].tries);
    assert.ok(await waitFor(async () => await tries() === 1, 15), 'the try counted');
    const before = await game.settle(0.3);

    await openPanel(game);
    assert.equal(await evaluate(game, () => document.getElementById('replay-chosen').textContent), 'The last try.');
    assert.equal(await evaluate(game, () => document.getElementById('records-downloads').hidden), true,
                 'nothing said of downloads on a page of its own');
    const [download] = await Promise.all([
      game.page.waitForEvent('download', { timeout: CLOSE_MS }),
      game.page.getByRole('button', { name: 'Save a replay', exact: true }).click({ timeout: CLOSE_MS }),
    ]);
    assert.equal(download.suggestedFilename(), 'catchline-last-try.replay');
    const saved = path.join(dir, download.suggestedFilename());
    await withTimeout(download.saveAs(saved), CLOSE_MS, 'the replay saved');
    const item = await evaluate(game, () => localStorage.getItem('catchline-replay-last.replay'));
    assert.ok(item && Buffer.from(item, 'base64').equals(fs.readFileSync(saved)),
              "the last try kept in the page's storage, in base64, is the file saved");
    const checked = await desktopCheck(saved);
    assert.equal(checked.status, 0, `the desktop's --check-replay: ${checked.stderr}`);
    assert.match(checked.stdout,
                 /^catchline: replay of level 1 at EASY: hit, time \d+\.\d\d, \d+ balls?, no helper\n$/);
    assert.match(await loadReplay(game, saved), /plays as it states/);
    const line = await checkLine(game);
    console.log(`# the page's check of its own replay: ${line}`);
    console.log(`# the desktop's --check-replay of it:  ${checked.stdout.trim()}`);
    assert.equal(line, checked.stdout.trim(), 'the page checks its replay to the line the desktop prints');

    await click(game, '#replay-last');
    assert.equal(await evaluate(game, () => document.getElementById('replay-chosen').textContent), 'The last try.');
    await startWatching(game, before);
    await game.press('Escape');
    assert.ok(await game.waitShot(s => s.changedFrom(before) === 0, 5), 'the start wait back as it was');
    assert.equal(await game.waitShot(s => s.changedFrom(before) !== 0, 0.5), false,
                 'the Escape that left the replay did not leave the level');
    await game.keyDown('ArrowLeft');
    assert.ok(await game.waitShot(s => s.changedFrom(before) > 0, 5), 'an arrow sets the next try off');
    await game.keyUp('ArrowLeft');

    // The page loaded afresh reads the last try from its storage.
    await withTimeout(game.page.reload(), 2 * CLOSE_MS, 'the page to reload');
    assert.ok(await game.waitPicture(MAIN[0]), 'the main menu again');
    await openPanel(game);
    assert.equal(await evaluate(game, () => document.getElementById('replay-chosen').textContent), 'The last try.');
    assert.deepEqual(game.errors, []);
  });

  // Play draws each frame over the last one where it changed: a replay
  // watched while a try is paused must leave the try's picture as it was.
  it('watched while a try is paused: the paused view back after it, and the try plays on in its own picture',
     async t => {
    const game = await open(t);
    const start = await toLevel(game, EASY, { MAIN, DIFI });
    // Slow motion and frozen balls: the line creeps and nothing meets it meanwhile.
    const letGo = await game.holdKeys([...SLOW_MOTION, ...FREEZE]);
    assert.ok(await game.holdKeyUntil('ArrowLeft', s => s.changedFrom(start) > 0, 5), 'the line set off');
    await openPanel(game);
    const pausedView = s => s.count(BLUE) === 0 && s.count(WHITE, 200, 205, 440, 265) > 100;
    assert.ok(await game.waitShot(pausedView, 5), 'the try pauses as the panel takes the keys');
    const paused = game.last;
    assert.match(await loadReplay(game, path.join(samples, 'hard-frozen.replay')), /plays as it states/);
    await startWatching(game, paused);
    assert.ok(await game.waitShot(s => difficultyOf(s) === 2, 10), "the replay's own HARD field shows");
    await game.press('Escape');
    assert.ok(await game.waitShot(s => s.changedFrom(paused) === 0, 5), 'the paused view back as it was');
    await letGo();
    const go = await game.holdKeys([...FREEZE, 'ArrowLeft']);
    assert.ok(await game.waitShot(s => !pausedView(s), 5), 'an arrow plays the try on');
    assert.equal(difficultyOf(game.last), EASY, "the try's own EASY field, nothing of the replay's left");
    await go();
    assert.deepEqual(game.errors, []);
  });

  it('replays made by the desktop build: each checks to the desktop\'s line and plays to its END on the ' +
     'desktop\'s last picture; Escape gives the menu back', async t => {
    const game = await open(t);
    for (const name of SAMPLES) {
      await openPanel(game);
      assert.match(await loadReplay(game, path.join(samples, `${name}.replay`)), /plays as it states/, name);
      const want = fs.readFileSync(path.join(samples, `${name}.line`), 'utf8').trim();
      const line = await checkLine(game);
      console.log(`# ${name}: the page's check: ${line}`);
      assert.equal(line, want, `${name}: the page's check line is the desktop's`);
      await startWatching(game, await game.grab());
      if (name === SAMPLES[0])
        await speedAndPause(game);
      else
        await game.press('+');
      const last = quadrant(readBmp(path.join(samples, `${name}.bmp`)));
      assert.ok(await game.waitShot(s => differingOutsideBox(s, last) === 0 && box(s) !== null, 30),
                `${name}: the last picture is the desktop's (${differingOutsideBox(game.last, last)} pixels differ)`);
      console.log(`# ${name}: the canvas at the replay's end equals ${name}.bmp outside rows ${BOX_TOP} to ` +
                  `${BOX_BOTTOM}: 0 of ${640 * (480 - (BOX_BOTTOM - BOX_TOP + 1))} pixels differ`);
      assert.equal(await game.waitShot(s => differingOutsideBox(s, last) !== 0, 0.3), false,
                   `${name}: it stays at its end`);
      await game.press('Escape');
      assert.ok(await game.waitPicture(MAIN[0], 5), `${name}: the main menu back`);
    }
    assert.deepEqual(game.errors, []);
  });

  // Records kept in the page with the replays of some of them: a best time's
  // and a run's replay are items of the page's storage, named by their numbers.
  function keptRecords({ records, items }) {
    localStorage.setItem('catchline-records', records);
    for (const [name, base64] of Object.entries(items))
      localStorage.setItem(`catchline-replay-${name}`, base64);
  }
  const BEST = 'best-0-01-10300-1799000000.replay', RUN = 'run-0-754320-3-1799200000.replay';
  const kept = {
    records: 'catchline-records=2\norigin=home\ncount 0 1 home 5 2\nbest 0 1 10300 1799000000\n' +
             'best 0 1 12000 1799100000\nrun 0 754320 3 1799200000\n',
    items: () => ({ [BEST]: fs.readFileSync(path.join(samples, 'easy-turns.replay')).toString('base64'),
                    [RUN]: fs.readFileSync(path.join(samples, 'normal-slow.replay')).toString('base64') }),
  };

  it('Watch beside a best time and a best run whose replays are kept, a word where none is; saved as kept; ' +
     'forgotten with the records', async t => {
    const dir = folderFor(t);
    const game = await open(t, { init: keptRecords, initArg: { records: kept.records, items: kept.items() } });
    await openPanel(game);
    const cells = await evaluate(game, () => {
      const table = [...document.querySelectorAll('#records-tables table')]
        .find(e => e.caption.textContent === 'Easy: every level');
      const runs = [...document.querySelectorAll('#records-tables table')]
        .find(e => e.caption.textContent === 'Easy: best whole runs');
      return [...table.tBodies[0].rows[0].cells].slice(1, 3).concat([runs.tBodies[0].rows[0].cells[1]])
        .map(c => c.textContent);
    });
    assert.deepEqual(cells, ['10.30 Watch', '12.00 (no replay)', '12:34.32 Watch'], 'the best times and the run');
    let before = await game.grab();
    await startWatching(game, before, 'button[aria-label="Watch Easy level 1, best time 10.30"]');
    await game.press('Escape');
    assert.ok(await game.waitPicture(MAIN[0], 5), 'the main menu back');

    await openPanel(game);
    assert.equal(await evaluate(game, () => document.getElementById('replay-chosen').textContent),
                 'The replay of Easy level 1, best time 10.30.', 'the replay watched is the one chosen');
    const [download] = await Promise.all([
      game.page.waitForEvent('download', { timeout: CLOSE_MS }),
      click(game, '#replay-save'),
    ]);
    assert.equal(download.suggestedFilename(), 'catchline-easy-level-1-1.replay');
    const saved = path.join(dir, 'saved.replay');
    await withTimeout(download.saveAs(saved), CLOSE_MS, 'the replay saved');
    assert.ok(fs.readFileSync(saved).equals(fs.readFileSync(path.join(samples, 'easy-turns.replay'))),
              'the file saved is the replay kept');

    before = await game.grab();
    await startWatching(game, before, 'button[aria-label="Watch Easy whole run 1, 12:34.32"]');
    await game.press('Escape');
    assert.ok(await game.waitPicture(MAIN[0], 5), 'the main menu back');

    await openPanel(game);
    await click(game, '#records-forget');
    await click(game, '#records-forget-yes');
    const items = () => evaluate(game, names => names.map(n => localStorage.getItem(`catchline-replay-${n}`)),
                                 [BEST, RUN]);
    assert.ok(await waitFor(async () => (await items()).every(i => i === null), 5),
              'the replays go with the records they were kept for');
    assert.deepEqual(game.errors, []);
  });

  // Runs in the page before the game: the storage has room for anything but a replay.
  function noRoomForReplays() {
    const setItem = Storage.prototype.setItem;
    window.replaysRefused = 0;
    Storage.prototype.setItem = function(name, value) {
      if (String(name).startsWith('catchline-replay-')) {
        window.replaysRefused++;
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      }
      return setItem.call(this, name, value);
    };
  }

  it('a browser with no room left for replays: the game plays on, and the last try is still offered and watched',
     async t => {
    const game = await open(t, { init: noRoomForReplays });
    const start = await toLevel(game, HARD, { MAIN, DIFI });
    assert.ok(await game.holdKeyUntil('ArrowLeft', s => s.changedFrom(start) > 0, 5), 'the line set off');
    const tries = () => evaluate(game, () => JSON.parse(Module.UTF8ToString(Module._catchline_records_json(2)))
      .levels[0].tries);
    assert.ok(await waitFor(async () => await tries() === 1, 15), 'the try counted');
    const before = await game.settle(0.3);
    assert.ok(await evaluate(game, () => window.replaysRefused) > 0, 'the game tried to keep the last try');
    assert.equal(await evaluate(game, () => localStorage.getItem('catchline-replay-last.replay')), null,
                 'no replay kept');
    assert.notEqual(await evaluate(game, () => localStorage.getItem('catchline-records')), null, 'the records kept');
    await openPanel(game);
    assert.equal(await evaluate(game, () => document.getElementById('replay-chosen').textContent), 'The last try.');
    await startWatching(game, before);
    await game.press('Escape');
    assert.ok(await game.waitShot(s => s.changedFrom(before) === 0, 5), 'the start wait back as it was');
    assert.equal(await game.message(), '', 'no message in place of the game');
    assert.deepEqual(game.errors, []);
  });

  it('a damaged or hand-edited replay file is refused with its reason, the replay chosen before kept', async t => {
    const dir = folderFor(t);
    const game = await open(t);
    const good = fs.readFileSync(path.join(samples, 'easy-turns.replay'));
    const keysAt = firstKeysAt(good);
    assert.equal(good[keysAt], 4, 'the first run of easy-turns holds Left');
    const changed = Buffer.from(good);
    changed[keysAt] = 8;
    const cases = [
      { what: 'not a replay', bytes: Buffer.from('hello\n'), says: /cannot be chosen: not a catchline replay\.$/ },
      { what: 'a byte changed', bytes: Buffer.from(good).fill(0x55, 40, 41), says: /cannot be chosen: damaged: / },
      { what: 'cut short', bytes: good.subarray(0, good.length - 9), says: /cannot be chosen: truncated in / },
      { what: 'a later format', bytes: Buffer.from(good).fill(2, 8, 9), says: /made by a newer catchline: format 2/ },
      { what: 'a key edited, its check made good', bytes: withCheck(changed),
        says: /does not play as it states: try 1 plays to .*, not to a hit after 10\.30 with 3 balls as it states\.$/ },
    ];
    await openPanel(game);
    assert.match(await loadReplay(game, path.join(samples, 'easy-turns.replay')), /plays as it states/);
    for (const c of cases) {
      const file = path.join(dir, 'damaged.replay');
      fs.writeFileSync(file, c.bytes);
      const word = await loadReplay(game, file);
      assert.match(word, /^The replay file damaged\.replay (cannot be chosen|does not play as it states): \S/, c.what);
      assert.match(word, c.says, c.what);
      if (/cannot be chosen/.test(word))
        assert.equal(await evaluate(game, () => document.getElementById('replay-chosen').textContent),
                     'The replay file easy-turns.replay.', `${c.what}: the replay chosen before stays`);
    }
    assert.deepEqual(game.errors, []);
  });

  // A finger on the picture: real touch events, through the DevTools protocol.
  it('on a touch screen, a tap on the picture leaves a replay, and the menu under it chooses nothing', async t => {
    const context = await withTimeout(shared.browser.newContext({
      viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true }),
    CLOSE_MS, 'a new browser context');
    closeAtEnd(t, 'the touch context', () => context.close());
    const game = new Game(await withTimeout(context.newPage(), CLOSE_MS, 'a new page'));
    const cdp = await withTimeout(context.newCDPSession(game.page), CLOSE_MS, 'a DevTools session');
    await game.goto(shared.server.url);
    assert.ok(await game.waitPicture(MAIN[0]), "the main menu's idle quadrant");
    assert.equal(await evaluate(game, () => document.body.classList.contains('touch')), true, 'the touch layout');
    await openPanel(game);
    assert.match(await loadReplay(game, path.join(samples, 'easy-turns.replay')), /plays as it states/);
    await startWatching(game, await game.grab());
    const at = await game.pagePoint(...PLAY);
    await Promise.all([
      cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] }),
      cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }),
    ]);
    assert.ok(await game.waitPicture(MAIN[0], 5), 'the tap left the replay: the main menu back');
    assert.equal(await game.waitShot(s => s.differing(MAIN[0]) !== 0, 0.5), false, 'and PLAY was not chosen');
    assert.deepEqual(game.errors, []);
  });

  // The game in a frame of another site's page (two loopback names, two
  // servers), sandboxed to scripts only: no origin, no storage, and downloads
  // only if the site allows them, which the page cannot tell.
  it('in a frame sandboxed to scripts only, the panel says files may not be saved, and replays still load and play',
     async t => {
    const dir = folderFor(t);
    fs.writeFileSync(path.join(dir, 'index.html'), `<!doctype html><html lang="en"><head><meta charset="utf-8">
<title>A game portal</title><link rel="icon" href="data:,"></head><body style="margin:0">
<iframe src="${shared.server.url}" width="1000" height="760" sandbox="allow-scripts"></iframe></body></html>`);
    const outer = await serve(dir);
    closeAtEnd(t, 'the outer server', () => outer.close());
    const context = await withTimeout(shared.browser.newContext({ viewport: { width: 1100, height: 800 } }),
                                      CLOSE_MS, 'a new browser context');
    closeAtEnd(t, 'the outer page', () => context.close());
    await withTimeout(context.addInitScript(watchErrors), CLOSE_MS, 'the error watch added');
    const page = await withTimeout(context.newPage(), CLOSE_MS, 'a new page');
    await withTimeout(page.goto(outer.url.replace('//127.0.0.1:', '//localhost:')), 2 * CLOSE_MS, 'the outer page');
    const frame = await withTimeout((await page.waitForSelector('iframe', { timeout: CLOSE_MS })).contentFrame(),
                                    CLOSE_MS, "the frame's page");
    const inFrame = fn => withTimeout(frame.evaluate(fn), EVAL_MS, 'an answer from the frame');
    assert.ok(await waitFor(() => inFrame(() => !document.getElementById('records').hidden &&
                                                !document.getElementById('canvas').hidden), 30), 'the game runs');
    assert.equal(await inFrame(() => window.origin), 'null', 'the frame has no origin');
    await frame.click('#records', { timeout: CLOSE_MS });
    assert.ok(await waitFor(() => inFrame(() => document.getElementById('records-panel').open), 5), 'the panel opens');
    const note = await inFrame(() => {
      const p = document.getElementById('records-downloads');
      return p.hidden ? '' : p.textContent;
    });
    assert.match(note, /saves no file from here .* unless that site allows downloads/);
    const [chooser] = await Promise.all([
      page.waitForEvent('filechooser', { timeout: CLOSE_MS }),
      frame.click('#replay-load', { timeout: CLOSE_MS }),
    ]);
    await withTimeout(chooser.setFiles(path.join(samples, 'hard-frozen.replay')), CLOSE_MS, 'the replay chosen');
    const want = fs.readFileSync(path.join(samples, 'hard-frozen.line'), 'utf8').trim();
    const shown = () => inFrame(() => document.getElementById('replay-line').textContent);
    assert.ok(await waitFor(async () => await shown() === want, 10), "the replay checks to the desktop's line there");
    assert.deepEqual(await inFrame(() => window.pageErrors || ['the error watch never ran in the frame']), []);
  });
});
