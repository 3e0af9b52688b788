// The game's frame period in a browser at each difficulty (run by
// tools/measure_web_frames.sh): Debian's chromium (playwright-core), firefox-esr
// (puppeteer-core) or WebKitGTK's MiniBrowser (selenium-webdriver), through
// the browser tests' harness (tests/web/harness.js, engines.js). In each game
// a fresh page at 1x plays HARD, NORMAL and EASY one after the other: the line
// held left from the start wait for a few seconds, its pace read over whole
// runs, hits' pauses left out (linePace in tests/web/harness.js). The balls
// are frozen (F, R and Z held) so that none passes over the line's head: a
// frame then skips only the balls' moves, a few additions each. Needs
// CATCHLINE_WEB_DIR (the unpacked zip) and CATCHLINE_ROOT (the repository,
// for the menus' art).
//   node tools/measure_web_frames.js [--engine chromium|firefox|webkit|all] [GAMES]
'use strict';
const os = require('node:os');
const { pressSheet, serve, launch, readPace, toLevel, withTimeout, Game, FREEZE, CLOSE_MS } =
  require('../tests/web/harness');
const { launchEngine } = require('../tests/web/engines');

const NAMES = ['EASY', 'NORMAL', 'HARD'];
const FRAME_MS = [20, 10, 2];
const ENGINES = ['chromium', 'firefox', 'webkit'];
// How long the line is held at each difficulty: HARD's line meets the edge
// after 0.64 s and sets off again after the hit's second, EASY's after 6.4 s,
// so each reading spans a few hundred frames at least.
const HOLD_SECONDS = [8, 6, 5];

function load() {
  return os.loadavg().map(v => v.toFixed(2)).join(' ');
}

// One game: each difficulty's pace, HARD first.
async function playOnce(browser, url, menus) {
  const game = await Game.create(browser, { width: 800, height: 600 });
  try {
    await game.goto(url);
    if (!await game.waitPicture(menus.MAIN[0], 20))
      throw new Error('no main menu');
    const paces = [];
    for (const d of [2, 1, 0]) {
      await toLevel(game, d, menus);
      const thaw = await game.holdKeys(FREEZE);
      paces[d] = await readPace(game, () => game.keyDown('ArrowLeft'), Infinity, HOLD_SECONDS[d]);
      await game.keyUp('ArrowLeft');
      await thaw();
      if (!await game.holdKeyUntil('Escape', s => s.differing(menus.MAIN[0]) === 0))
        throw new Error('Escape did not lead back to the main menu');
    }
    const errors = await game.allErrors();
    if (errors.length)
      throw new Error(errors.join('; '));
    return paces;
  } finally {
    await game.close();
  }
}

// What the measuring cost the page: how often the animation frames that read
// the head came, and how long a read took.
function sampling(samples) {
  const gaps = samples.slice(1).map((s, i) => s[0] - samples[i][0]);
  const reads = samples.map(s => s[2]);
  return `an animation frame every ${median(gaps).toFixed(1)} ms (longest gap ${Math.max(...gaps).toFixed(1)}), ` +
         `a read ${median(reads).toFixed(3)} ms (longest ${Math.max(...reads).toFixed(3)})`;
}

function median(values) {
  const v = [...values].sort((a, b) => a - b), m = v.length >> 1;
  return v.length % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// games games in engine's browser, each printed, then each difficulty's
// median and spread.
async function measure(engine, games, url, menus) {
  const browser = await (engine === 'chromium' ? launch() : launchEngine(engine));
  try {
    const start = load();
    const periods = [[], [], []];
    for (let g = 1; g <= games; g++) {
      const paces = await playOnce(browser, url, menus);
      // WebKit's version is its first page's.
      if (g === 1)
        console.log(`${engine} ${await browser.version()}, ${os.cpus().length} cores; load average at the start ${start}`);
      const line = [2, 1, 0].map(d => `${NAMES[d]} ${paces[d].period.toFixed(3)} ms over ${paces[d].frames} frames`);
      console.log(`${engine} game ${g}: ${line.join(', ')}; load average ${load()}`);
      console.log(`  measuring at HARD: ${sampling(paces[2].samples)}`);
      paces.forEach((p, d) => periods[d].push(p.period));
    }
    for (const d of [2, 1, 0]) {
      const p = periods[d];
      console.log(`${engine} ${NAMES[d]} (waits ${FRAME_MS[d]} ms a frame): median ${median(p).toFixed(3)} ms a frame, ` +
                  `${Math.min(...p).toFixed(3)} to ${Math.max(...p).toFixed(3)} over ${p.length} games`);
    }
  } finally {
    await withTimeout(browser.close(), CLOSE_MS, `${engine} to close`);
  }
}

async function main() {
  const usage = 'usage: measure_web_frames.js [--engine chromium|firefox|webkit|all] [GAMES], GAMES a whole number from 1';
  const args = process.argv.slice(2);
  let engines = ENGINES;
  if (args[0] === '--engine') {
    const e = args[1];
    if (!ENGINES.includes(e) && e !== 'all')
      throw new Error(usage);
    engines = e === 'all' ? ENGINES : [e];
    args.splice(0, 2);
  }
  const games = Number(args[0] || 5);
  if (args.length > 1 || !Number.isInteger(games) || games < 1)
    throw new Error(usage);
  const menus = { MAIN: pressSheet('menu.bmp'), DIFI: pressSheet('dificulty.bmp') };
  const server = await serve(process.env.CATCHLINE_WEB_DIR);
  try {
    for (const engine of engines)
      await measure(engine, games, server.url, menus);
  } finally {
    await server.close();
  }
}

main().catch(e => {
  console.error(`measure_web_frames: ${e.message}`);
  process.exitCode = 1;
});
