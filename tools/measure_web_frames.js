// The game's frame period in Debian's chromium at each difficulty (run by
// tools/measure_web_frames.sh). In each game a fresh page at 1x plays HARD,
// NORMAL and EASY one after the other: the line held left from the start
// wait for a few seconds, its pace read over whole runs, hits' pauses left out
// (linePace in tests/web/harness.js). The balls are frozen (F, R and Z held)
// so that none passes over the line's head: a frame then skips only the
// balls' moves, a few additions each. Needs CATCHLINE_WEB_DIR (the unpacked
// zip) and CATCHLINE_ROOT (the repository, for the menus' art).
'use strict';
const os = require('node:os');
const { pressSheet, serve, launch, readPace, withTimeout, Game, FREEZE, CLOSE_MS } = require('../tests/web/harness');

const NAMES = ['EASY', 'NORMAL', 'HARD'];
const FRAME_MS = [20, 10, 2];
const PLAY = [90, 160];
const DIFFICULTY = [[100, 207], [308, 310], [507, 382]];
// How long the line is held at each difficulty: HARD's line meets the edge
// after 0.64 s and sets off again after the hit's second, EASY's after 6.4 s,
// so each reading spans a few hundred frames at least.
const HOLD_SECONDS = [8, 6, 5];

const MAIN = pressSheet('menu.bmp');
const DIFI = pressSheet('dificulty.bmp');

function load() {
  return os.loadavg().map(v => v.toFixed(2)).join(' ');
}

// Presses hotspot k of a press sheet until its held quadrant shows.
async function choose(game, sheet, k, [x, y]) {
  if (!await game.pressUntil(x, y, s => s.differing(sheet[k]) === 0))
    throw new Error(`hotspot ${k} of a menu did not show held`);
}

// From the main menu to the start wait of a level at difficulty d.
async function toLevel(game, d) {
  await choose(game, MAIN, 1, PLAY);
  if (!await game.waitPicture(DIFI[0]))
    throw new Error('no difficulty menu after PLAY');
  await choose(game, DIFI, d + 1, DIFFICULTY[d]);
  if (!await game.waitShot(s => s.count([0, 0, 255]) > 5000))
    throw new Error(`no level's balls after ${NAMES[d]}`);
  await game.settle();
}

// One game: each difficulty's pace, HARD first.
async function playOnce(browser, url) {
  const game = await Game.create(browser, { width: 800, height: 600 });
  try {
    await game.goto(url);
    if (!await game.waitPicture(MAIN[0], 20))
      throw new Error('no main menu');
    const paces = [];
    for (const d of [2, 1, 0]) {
      await toLevel(game, d);
      const thaw = await game.holdKeys(FREEZE);
      paces[d] = await readPace(game, () => game.page.keyboard.down('ArrowLeft'), Infinity, HOLD_SECONDS[d]);
      await game.page.keyboard.up('ArrowLeft');
      await thaw();
      if (!await game.holdKeyUntil('Escape', s => s.differing(MAIN[0]) === 0))
        throw new Error('Escape did not lead back to the main menu');
    }
    if (game.errors.length)
      throw new Error(game.errors.join('; '));
    return paces;
  } finally {
    await game.close();
  }
}

function median(values) {
  const v = [...values].sort((a, b) => a - b), m = v.length >> 1;
  return v.length % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

async function main() {
  const games = Number(process.argv[2] || 5);
  if (!Number.isInteger(games) || games < 1)
    throw new Error(`usage: measure_web_frames.js [GAMES], GAMES a whole number from 1: ${process.argv[2]}`);
  const server = await serve(process.env.CATCHLINE_WEB_DIR);
  let browser;
  try {
    browser = await launch();
    console.log(`chromium ${browser.version()}, ${os.cpus().length} cores; load average at the start ${load()}`);
    const periods = [[], [], []];
    for (let g = 1; g <= games; g++) {
      const paces = await playOnce(browser, server.url);
      const line = [2, 1, 0].map(d => `${NAMES[d]} ${paces[d].period.toFixed(3)} ms over ${paces[d].frames} frames`);
      console.log(`game ${g}: ${line.join(', ')}; load average ${load()}`);
      paces.forEach((p, d) => periods[d].push(p.period));
    }
    for (const d of [2, 1, 0]) {
      const p = periods[d];
      console.log(`${NAMES[d]} (waits ${FRAME_MS[d]} ms a frame): median ${median(p).toFixed(3)} ms a frame, ` +
                  `${Math.min(...p).toFixed(3)} to ${Math.max(...p).toFixed(3)} over ${p.length} games`);
    }
  } finally {
    if (browser)
      await withTimeout(browser.close(), CLOSE_MS, 'chromium to close');
    await server.close();
  }
}

main().catch(e => {
  console.error(`measure_web_frames: ${e.message}`);
  process.exitCode = 1;
});
