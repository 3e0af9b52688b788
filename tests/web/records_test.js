// The records in a page: kept over a reload, carried out and back in by the
// Records panel's Save a copy and Load a copy (the same copy loaded twice
// counts nothing twice, a damaged one is refused with its reason), forgotten
// after a confirmation; a browser that refuses localStorage plays on and the
// panel says it keeps no records; the panel's tables reached by keyboard
// and by touch, and the keys typed in it never reach the game.
// Needs what web_test.js needs.
'use strict';
const { describe, it: test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pressSheet, shareBrowser, closeAtEnd, withTimeout, waitFor, toLevel, Game, CLOSE_MS, EVAL_MS } =
  require('./harness');

const webDir = process.env.CATCHLINE_WEB_DIR;
const MAIN = pressSheet('menu.bmp');
const DIFI = pressSheet('dificulty.bmp');
const HARD = 2;
const NAMES = ['Easy', 'Normal', 'Hard'];
const ITEM = 'catchline-records';

const TEST_TIMEOUT_MS = 90000;
const it = (name, fn) => test(name, { timeout: TEST_TIMEOUT_MS }, fn);

const shared = shareBrowser(webDir);

// Runs in the page before the game: every touch of localStorage throws.
function refusedStorage() {
  Object.defineProperty(window, 'localStorage', {
    configurable: true,
    get() { throw new DOMException('The page may not use storage', 'SecurityError'); },
  });
}

// Runs in the page before the game: the records' item holds text.
function storedRecords(text) {
  localStorage.setItem('catchline-records', text);
}

// Runs in the page before the game: the storage is not yet kept for good,
// and each ask to keep it is counted (and granted).
function countedPersist() {
  window.persistAsked = 0;
  StorageManager.prototype.persisted = () => Promise.resolve(false);
  StorageManager.prototype.persist = () => { window.persistAsked++; return Promise.resolve(true); };
}

async function open(t, options) {
  const game = await Game.create(shared.browser, options);
  closeAtEnd(t, 'the page', () => game.close());
  await game.goto(shared.server.url);
  assert.ok(await game.waitPicture(MAIN[0]), "the main menu's idle quadrant");
  return game;
}

function evaluate(game, fn, arg) {
  return withTimeout(game.page.evaluate(fn, arg), EVAL_MS, 'an answer from the page');
}

// A folder of the test's own for copies of the records, removed when it ends.
function folderFor(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'catchline-records-'));
  closeAtEnd(t, `the folder ${dir} removed`, () => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

// The tries of level 1 at difficulty d as the game counts them, asked of the
// game's own table (what the panel shows, without opening it).
function gameTries(game, d) {
  return evaluate(game, d => JSON.parse(Module.UTF8ToString(Module._catchline_records_json(d))).levels[0].tries, d);
}

// From the main menu to a level at difficulty d, the line set off left and
// let go at once: it runs on until it meets a ball or the edge, one try,
// counted as it ends. The start wait after it waits for an arrow again.
async function playToAHit(game, d) {
  const still = await toLevel(game, d, { MAIN, DIFI });
  assert.ok(await game.holdKeyUntil('ArrowLeft', s => s.changedFrom(still) > 0, 5), 'the line set off');
  assert.ok(await waitFor(async () => await gameTries(game, d) === 1, 15), 'the try counted');
}

const panelOpen = game => evaluate(game, () => document.getElementById('records-panel').open);

async function openPanel(game) {
  await withTimeout(game.page.getByRole('button', { name: 'Records', exact: true }).click(), CLOSE_MS, 'Records clicked');
  assert.ok(await waitFor(() => panelOpen(game), 5), 'the Records panel opens');
}

// A table of the panel by its caption: its column heads and its rows' cells
// (each row's own head first), as the page has them.
function tableOf(game, caption) {
  const table = game.page.getByRole('table', { name: caption, exact: true });
  return withTimeout(table.evaluate(t => ({
    heads: [...t.tHead.rows[0].cells].map(c => c.textContent),
    rows: [...t.tBodies[0].rows].map(r => [...r.cells].map(c => c.textContent)),
    rowHeads: [...t.tBodies[0].rows].every(r => r.cells[0].tagName === 'TH' && r.cells[0].scope === 'row'),
  })), EVAL_MS, `the table "${caption}"`);
}

// Level 1's tries at each difficulty, as the panel's tables show them.
async function panelTries(game) {
  const tries = [];
  for (const name of NAMES) {
    const { heads, rows } = await tableOf(game, `${name}: every level`);
    tries.push(rows.find(r => r[0] === '1')[heads.indexOf('Tries')]);
  }
  return tries;
}

const said = game => evaluate(game, () => document.getElementById('records-said').textContent);

// Loads file by the panel's Load a copy (which clears the panel's last word),
// and waits for the panel's word on it.
async function loadCopy(game, file) {
  const [chooser] = await Promise.all([
    game.page.waitForEvent('filechooser', { timeout: CLOSE_MS }),
    game.page.click('#records-load', { timeout: CLOSE_MS }),
  ]);
  await withTimeout(chooser.setFiles(file), CLOSE_MS, 'the copy chosen');
  let now = '';
  assert.ok(await waitFor(async () => (now = await said(game)) !== '', 5), 'the panel says how it went');
  return now;
}

describe('records in the page', () => {
  it('a try at HARD is kept over a reload, the browser asked once to keep the storage', async t => {
    const game = await open(t, { init: countedPersist });
    assert.equal(await evaluate(game, () => window.persistAsked), 0, 'not asked before there are records');
    await playToAHit(game, HARD);
    assert.ok(await waitFor(() => evaluate(game, () => window.persistAsked === 1), 10), 'asked once records exist');
    await withTimeout(game.page.reload(), 2 * CLOSE_MS, 'the page to reload');
    assert.ok(await game.waitPicture(MAIN[0]), 'the main menu again');
    await openPanel(game);
    assert.deepEqual(await panelTries(game), ['0', '0', '1'], "level 1's tries at EASY, NORMAL and HARD");
    assert.equal(await game.page.locator('#records-unkept').isVisible(), false, 'nothing said of storage');
    await game.page.getByRole('button', { name: 'Close', exact: true }).click({ timeout: CLOSE_MS });
    assert.ok(await waitFor(async () => !await panelOpen(game), 5), 'Close closes the panel');
    assert.ok(await waitFor(() => evaluate(game, () => document.activeElement.id === 'canvas'), 5),
              'the canvas has the keys again');
    assert.equal(await evaluate(game, () => window.persistAsked), 1, 'asked once in the reloaded page too');
    assert.deepEqual(game.errors, []);
  });

  it('Save a copy and Load a copy: the same copy loaded twice counts once, a damaged one is refused, Forget asks first',
     async t => {
    const dir = folderFor(t);
    const first = await open(t);
    await playToAHit(first, HARD);
    await openPanel(first);
    const [download] = await Promise.all([
      first.page.waitForEvent('download', { timeout: CLOSE_MS }),
      first.page.getByRole('button', { name: 'Save a copy', exact: true }).click({ timeout: CLOSE_MS }),
    ]);
    assert.equal(download.suggestedFilename(), 'catchline-records.txt');
    const copy = path.join(dir, download.suggestedFilename());
    await withTimeout(download.saveAs(copy), CLOSE_MS, 'the copy saved');
    const text = fs.readFileSync(copy, 'utf8');
    assert.equal(text, await evaluate(first, item => localStorage.getItem(item), ITEM), 'the copy is the records kept');

    // Another browser profile, with records of its own.
    const second = await open(t);
    await openPanel(second);
    assert.deepEqual(await panelTries(second), ['0', '0', '0'], 'a fresh page has none');
    for (const round of ['first', 'second']) {
      assert.match(await loadCopy(second, copy), /is merged/, `the ${round} load`);
      assert.deepEqual(await panelTries(second), ['0', '0', '1'], `after the ${round} load`);
    }
    // A copy with a clear made with the helpers: its time shows apart, never a best.
    const helped = path.join(dir, 'helped.txt');
    fs.writeFileSync(helped, `${text}assisted 2 3 1234 1767225600\n`);
    assert.match(await loadCopy(second, helped), /is merged/, 'a copy with an assisted clear');
    const hard = await tableOf(second, 'Hard: every level');
    const three = hard.rows.find(r => r[0] === '3');
    assert.deepEqual([three[hard.heads.indexOf('Best time')], three[hard.heads.indexOf('Best assisted')]],
                     ['–none', '1.23'], 'the assisted time beside the best, not as one');
    const damaged = [
      { what: 'not records at all', text: 'hello\n' },
      { what: 'a line the reader does not know', text: `${text}colour blue\n` },
      { what: 'a later version', text: text.replace(/\d+/, n => String(Number(n) + 1)) },
      { what: 'longer than any records', text: text + `${'#'.repeat(100)}\n`.repeat(3000) },
    ];
    for (const c of damaged) {
      const file = path.join(dir, 'damaged.txt');
      fs.writeFileSync(file, c.text);
      assert.match(await loadCopy(second, file), /^The copy damaged\.txt was not loaded: \S.*\.$/, c.what);
      assert.deepEqual(await panelTries(second), ['0', '0', '1'], `${c.what}: the records as they were`);
    }

    // Loaded copies are kept.
    await withTimeout(second.page.reload(), 2 * CLOSE_MS, 'the page to reload');
    assert.ok(await second.waitPicture(MAIN[0]), 'the main menu again');
    await openPanel(second);
    assert.deepEqual(await panelTries(second), ['0', '0', '1'], 'after a reload');

    const forget = () => second.page.getByRole('button', { name: 'Forget records', exact: true }).click({ timeout: CLOSE_MS });
    await forget();
    await second.page.getByRole('button', { name: 'Keep them', exact: true }).click({ timeout: CLOSE_MS });
    assert.deepEqual(await panelTries(second), ['0', '0', '1'], 'kept when the player says so');
    await forget();
    await second.page.getByRole('button', { name: 'Forget them', exact: true }).click({ timeout: CLOSE_MS });
    assert.ok(await waitFor(async () => /forgotten/.test(await said(second)), 5), 'the panel says they are forgotten');
    assert.deepEqual(await panelTries(second), ['0', '0', '0'], 'forgotten');
    // The old copy now comes from another store than the page's fresh one.
    assert.match(await loadCopy(second, copy), /is merged/);
    assert.deepEqual(await panelTries(second), ['0', '0', '1'], 'the copy loaded after forgetting');
    assert.deepEqual([...first.errors, ...second.errors], []);
  });

  // Where the game keeps its records in memory only, it plays, counts its
  // tries all the same, and the panel says why they are not kept.
  const unkept = [
    { what: 'a browser that refuses localStorage', init: refusedStorage, says: /cannot be kept in this browser/ },
    { what: 'records of a later version kept in the browser', init: storedRecords, initArg: 'catchline-records=99\n',
      says: /later version/, item: 'catchline-records=99\n' },
  ];
  for (const c of unkept)
    it(`${c.what}: the game plays, and the panel says the records are not kept`, async t => {
      const game = await open(t, { init: c.init, initArg: c.initArg });
      await playToAHit(game, HARD);
      await openPanel(game);
      const note = game.page.locator('#records-unkept');
      assert.equal(await note.isVisible(), true, 'the note shows');
      assert.match(await note.innerText(), c.says);
      assert.deepEqual(await panelTries(game), ['0', '0', '1'], 'this run counts its tries all the same');
      if (c.item)
        assert.equal(await evaluate(game, item => localStorage.getItem(item), ITEM), c.item, 'the item left as it was');
      assert.equal(await game.message(), '', 'no message in place of the game');
      assert.deepEqual(game.errors, []);
    });

  it('by keyboard: Tab to Records, Enter shows the tables; the keys typed there never reach the game', async t => {
    const game = await open(t);
    let focused = '';
    for (let tabs = 0; tabs < 6 && focused !== 'records'; tabs++) {
      await game.press('Tab');
      focused = await evaluate(game, () => document.activeElement.id);
    }
    assert.equal(focused, 'records', 'Tab reaches the Records button');
    await game.press('Enter');
    assert.ok(await waitFor(() => panelOpen(game), 5), 'Enter opens the panel');
    for (const name of NAMES) {
      const { heads, rows, rowHeads } = await tableOf(game, `${name}: every level`);
      assert.deepEqual([heads[0], heads.includes('Tries')], ['Level', true], `${name}: the column heads`);
      assert.deepEqual(rows.map(r => r[0]), Array.from({ length: 15 }, (_, i) => String(i + 1)), `${name}: a row per level`);
      assert.ok(rowHeads, `${name}: each row headed by its level`);
    }
    // Space frames PLAY and Enter chooses, where the game has the keys.
    for (const key of ['Space', 'ArrowDown', 'Enter'])
      await game.press(key);
    assert.equal(await panelOpen(game), true, 'the panel stays open');
    await game.press('Escape');
    assert.ok(await waitFor(async () => !await panelOpen(game), 5), 'Escape closes the panel');
    assert.ok(await waitFor(() => evaluate(game, () => document.activeElement.id === 'canvas'), 5),
              'the canvas has the keys again');
    assert.equal(await game.waitShot(s => s.differing(MAIN[0]) !== 0, 0.5), false, 'the game took none of the keys');
    await game.press('Space');
    assert.ok(await game.waitShot(s => s.differing(MAIN[0]) !== 0, 5), 'Space reaches the game again');
    assert.deepEqual(game.errors, []);
  });

  // A finger on the page: real touch events, through the DevTools protocol.
  const tap = (cdp, x, y) => Promise.all([
    cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] }),
    cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }),
  ]);
  const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  const phones = [
    { name: 'a phone in portrait', width: 390, height: 844 },
    { name: 'a phone in landscape', width: 844, height: 390 },
  ];
  for (const c of phones)
    it(`by touch, ${c.name}: the Records button among the controls, a tap shows the tables`, async t => {
      const context = await withTimeout(shared.browser.newContext({
        viewport: { width: c.width, height: c.height }, deviceScaleFactor: 3, hasTouch: true, isMobile: true }),
      CLOSE_MS, 'a new browser context');
      closeAtEnd(t, 'the touch context', () => context.close());
      const game = new Game(await withTimeout(context.newPage(), CLOSE_MS, 'a new page'));
      const cdp = await withTimeout(context.newCDPSession(game.page), CLOSE_MS, 'a DevTools session');
      await game.goto(shared.server.url);
      assert.ok(await game.waitPicture(MAIN[0]), "the main menu's idle quadrant");
      const button = game.page.getByRole('button', { name: 'Records', exact: true });
      const box = await withTimeout(button.boundingBox(), EVAL_MS, "the Records button's place");
      assert.ok(box && box.x >= 0 && box.y >= 0 && box.x + box.width <= c.width && box.y + box.height <= c.height,
                `the Records button on the screen: ${JSON.stringify(box)}`);
      for (const other of ['#canvas', '#dpad', '#side button[data-code]', '#side #fullscreen', '#line'])
        for (const b of await game.page.locator(other).evaluateAll(es => es.filter(e => e.offsetParent !== null || e.id === 'canvas')
          .map(e => { const r = e.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; })))
          assert.ok(!overlap(box, b), `the Records button clear of ${other} ${JSON.stringify(b)}`);
      await tap(cdp, box.x + box.width / 2, box.y + box.height / 2);
      assert.ok(await waitFor(() => panelOpen(game), 5), 'a tap opens the panel');
      const panel = await withTimeout(game.page.locator('#records-panel').boundingBox(), EVAL_MS, "the panel's place");
      assert.ok(panel.x >= 0 && panel.y >= 0 && panel.x + panel.width <= c.width && panel.y + panel.height <= c.height,
                `the panel on the screen: ${JSON.stringify(panel)}`);
      assert.equal((await tableOf(game, 'Easy: every level')).rows.length, 15, "the EASY table's rows");
      const close = await withTimeout(game.page.getByRole('button', { name: 'Close', exact: true }).boundingBox(),
                                      EVAL_MS, "Close's place");
      await tap(cdp, close.x + close.width / 2, close.y + close.height / 2);
      assert.ok(await waitFor(async () => !await panelOpen(game), 5), 'a tap on Close closes it');
      assert.ok(await waitFor(() => evaluate(game, () => document.activeElement.id === 'canvas'), 5),
              'the canvas has the keys again');
      assert.deepEqual(game.errors, []);
    });
});
