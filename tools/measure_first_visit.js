// How long the web page takes to show its first menu on a phone (run by
// tools/measure_first_visit.sh): the unpacked zip served from 127.0.0.1 by a
// static server of this file's own, once as it is and once gzipped, opened in
// Debian's chromium as a phone: a 390x844 touch screen at 3 device pixels a
// CSS pixel, the CPU slowed 4 times, 1.6 Mbit/s down, 0.75 up and 150 ms
// round trips (Chromium's DevTools protocol). Each run starts with an empty
// profile: the first visit opens the page, the later one a new page of the
// same profile, so whatever the browser keeps (its cache, a service worker)
// counts as it would for a player. The time is from the navigation to the
// first frame whose canvas is the main menu's idle picture pixel for pixel.
// Needs CATCHLINE_WEB_DIR (the unpacked zip) and CATCHLINE_ROOT (the
// repository, for the menu's art).
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
// The pinned playwright-core of the browser tests.
const { chromium } = require(require.resolve('playwright-core', { paths: [path.join(__dirname, '../tests/web')] }));
const { pressSheet, withTimeout, waitFor, CLOSE_MS } = require('../tests/web/harness');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};
// What a server gzips: text and WebAssembly, as common servers are set up to
// do; pictures are packed already.
const GZIPPED = new Set(['.html', '.js', '.wasm', '.data', '.json', '.webmanifest']);
// Chromium's throughput is in bytes a second; its latency is added to each
// round trip.
const PHONE = {
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  cpuSlowdown: 4, latencyMs: 150, downBytes: 1.6e6 / 8, upBytes: 0.75e6 / 8,
};
// Long enough for the slowest page here (a plain server's first visit was
// about 8 s); a page that never shows the menu fails the run.
const MENU_SECONDS = 60;
const LAUNCH_MS = 60000;

function load() {
  return os.loadavg().map(v => v.toFixed(2)).join(' ');
}

// Serves dir as a plain static host does (Python's http.server): a type by
// the name, Last-Modified and 304 for an If-Modified-Since as new, no
// Cache-Control. With gzip, the kinds GZIPPED names are sent gzipped to a
// browser that accepts it, packed once at the level servers use by default.
// bytes() is what the bodies have sent so far, requests() how many answers.
async function serveStatic(dir, gzip) {
  let sent = 0, answers = 0;
  const packed = new Map();
  const server = http.createServer((req, res) => {
    answers++;
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/\/$/, '/index.html');
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                      'Last-Modified': modified.toUTCString() };
    const since = Date.parse(req.headers['if-modified-since'] || '');
    if (since >= modified.getTime()) {
      res.writeHead(304, headers).end();
      return;
    }
    let body = fs.readFileSync(file);
    if (gzip && GZIPPED.has(path.extname(file)) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      if (!packed.has(file))
        packed.set(file, zlib.gzipSync(body, { level: 6 }));
      body = packed.get(file);
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    sent += body.length;
    res.writeHead(200, headers);
    res.end(body);
  });
  await withTimeout(new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  }), CLOSE_MS, 'the server to listen on 127.0.0.1');
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    bytes: () => sent,
    requests: () => answers,
    close: () => {
      const closed = new Promise(done => server.close(done));
      server.closeAllConnections();
      return withTimeout(closed, CLOSE_MS, `the server of ${url} to close`);
    },
  };
}

// A 32-bit FNV-1a hash of RGB triples, the same in node and in the page.
function fnv(rgb) {
  let h = 0x811c9dc5;
  for (let i = 0; i < rgb.length; i++)
    h = Math.imul(h ^ rgb[i], 0x01000193) >>> 0;
  return h;
}

// Runs in the page before its own scripts: on every animation frame once the
// canvas shows, a few of the menu's pixels are compared and, where they all
// match, the whole picture's hash; the first frame that matches sets
// window.menuShownAt (ms from the navigation).
function watchForMenu({ probes, hash }) {
  const look = () => {
    const canvas = document.getElementById('canvas');
    if (canvas && !canvas.hidden && canvas.width === 640 && canvas.height === 480) {
      const px = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
      if (probes.every(([p, r, g, b]) => px[4 * p] === r && px[4 * p + 1] === g && px[4 * p + 2] === b)) {
        let h = 0x811c9dc5;
        for (let i = 0; i < px.length; i++)
          if ((i & 3) !== 3)
            h = Math.imul(h ^ px[i], 0x01000193) >>> 0;
        if (h === hash) {
          window.menuShownAt = performance.now();
          return;
        }
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// The menu's idle picture as watchForMenu looks for it: one pixel in every
// few thousand, and the hash of them all.
function menuWatch() {
  const rgb = pressSheet('menu.bmp')[0];
  const probes = [];
  for (let p = 0; p < 640 * 480; p += 4099)
    probes.push([p, rgb[3 * p], rgb[3 * p + 1], rgb[3 * p + 2]]);
  return { probes, hash: fnv(rgb) };
}

// Opens url in page as the phone and waits for the menu: { ms, bytes,
// requests }, what the server sent meanwhile, or throws.
async function visit(context, page, server, url, watch) {
  const cdp = await withTimeout(context.newCDPSession(page), CLOSE_MS, 'a DevTools session');
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: PHONE.latencyMs, downloadThroughput: PHONE.downBytes, uploadThroughput: PHONE.upBytes,
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: PHONE.cpuSlowdown });
  await page.addInitScript(watchForMenu, watch);
  const errors = [];
  page.on('pageerror', e => errors.push(`page error: ${e.message}`));
  const before = server.bytes(), asked = server.requests();
  await withTimeout(page.goto(url, { waitUntil: 'commit' }), 4 * CLOSE_MS, `the page ${url} to start loading`);
  const shown = () => page.evaluate(() => window.menuShownAt);
  if (!await waitFor(async () => await shown() !== undefined, MENU_SECONDS))
    throw new Error(`no main menu within ${MENU_SECONDS} s${errors.length ? ': ' + errors.join('; ') : ''}`);
  return { ms: await shown(), bytes: server.bytes() - before, requests: server.requests() - asked };
}

// One run: an empty profile, the first visit, then a new page of the same
// profile for the later visit. [first, later], each { ms, bytes }.
async function run(server, watch) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'catchline-profile-'));
  let context;
  try {
    context = await withTimeout(chromium.launchPersistentContext(profile, {
      executablePath: process.env.CATCHLINE_CHROMIUM || '/usr/bin/chromium',
      args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking'],
      viewport: PHONE.viewport, deviceScaleFactor: PHONE.deviceScaleFactor,
      isMobile: PHONE.isMobile, hasTouch: PHONE.hasTouch,
    }), LAUNCH_MS, 'chromium to start');
    const first = context.pages()[0] || await context.newPage();
    const firstVisit = await visit(context, first, server, server.url, watch);
    const later = await withTimeout(context.newPage(), CLOSE_MS, 'a new page');
    await withTimeout(first.close(), CLOSE_MS, 'the first page to close');
    const laterVisit = await visit(context, later, server, server.url, watch);
    return [firstVisit, laterVisit];
  } finally {
    if (context)
      await withTimeout(context.close(), CLOSE_MS, 'chromium to close');
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function median(values) {
  const v = [...values].sort((a, b) => a - b), m = v.length >> 1;
  return v.length % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The files of dir, each as it is and gzipped at the server's level.
function sizes(dir) {
  return fs.readdirSync(dir).sort().map(name => {
    const body = fs.readFileSync(path.join(dir, name));
    const gz = GZIPPED.has(path.extname(name)) ? zlib.gzipSync(body, { level: 6 }).length : body.length;
    return `${name} ${body.length} (${gz} gzipped)`;
  });
}

async function main() {
  const runs = Number(process.argv[2] || 5);
  if (!Number.isInteger(runs) || runs < 1)
    throw new Error(`usage: measure_first_visit.js [RUNS], RUNS a whole number from 1: ${process.argv[2]}`);
  const dir = path.resolve(process.env.CATCHLINE_WEB_DIR);
  const watch = menuWatch();
  console.log(`${os.cpus().length} cores; load average at the start ${load()}`);
  console.log(`files: ${sizes(dir).join(', ')}`);
  for (const gzip of [false, true]) {
    const how = gzip ? 'gzipping server' : 'plain server';
    const server = await serveStatic(dir, gzip);
    const times = [[], []];
    try {
      for (let r = 1; r <= runs; r++) {
        const visits = await run(server, watch);
        console.log(`${how}, run ${r}: first visit ${visits[0].ms.toFixed(0)} ms, ${visits[0].bytes} bytes in ${visits[0].requests} ` +
                    `answers; later visit ${visits[1].ms.toFixed(0)} ms, ${visits[1].bytes} bytes in ` +
                    `${visits[1].requests} answers; load average ${load()}`);
        visits.forEach((v, k) => times[k].push(v));
      }
    } finally {
      await server.close();
    }
    ['first', 'later'].forEach((which, k) => {
      const ms = times[k].map(v => v.ms);
      console.log(`${how}, ${which} visit: median ${median(ms).toFixed(0)} ms (${Math.min(...ms).toFixed(0)} to ` +
                  `${Math.max(...ms).toFixed(0)} over ${runs} runs), median ${median(times[k].map(v => v.bytes))} bytes sent`);
    });
  }
}

main().catch(e => {
  console.error(`measure_first_visit: ${e.message}`);
  process.exitCode = 1;
});
