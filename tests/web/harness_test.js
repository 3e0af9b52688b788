// The browser harness's own guarantees, without a browser: its servers close
// whatever their clients do, every wait it offers ends with a message naming
// what it waited for, its check of a scaled screen finds a dropped row, and
// its reading of the line's pace leaves out what is not play, and it counts
// a level's balls.
// Run by tests/web_test.sh before the browser test.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const { withTimeout, closeAll, serve, waitFor, missingPixels, linePace, paceOutOfOrder, balls, difficultyOf, Shot } =
  require('./harness');

const never = new Promise(() => {});

// A raw TCP client of url that writes text (nothing at all, as a browser's
// preconnect does) and keeps its end open; ended() resolves when the server
// closes the connection.
async function client(url, text) {
  const socket = net.connect(Number(new URL(url).port), '127.0.0.1');
  await withTimeout(new Promise((resolve, reject) => socket.once('connect', resolve).once('error', reject)), 5000,
                    'a connection to the test server');
  const ended = new Promise(resolve => socket.once('close', resolve));
  socket.on('error', () => {});
  socket.on('data', () => {});
  if (text)
    socket.write(text);
  await new Promise(resolve => setTimeout(resolve, 100));
  return { socket, ended };
}

const clients = [
  { name: 'a connection that sends nothing', text: '' },
  { name: 'half a request', text: 'GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n' },
  { name: 'a kept-alive connection after a whole request',
    text: 'GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n' },
];

describe('serve', () => {
  // Why close() must end the connections itself: Node's own close() waits for
  // a silent client forever.
  it("a plain server's close() waits for a client that sends nothing", async () => {
    const server = http.createServer((req, res) => res.end());
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    const { socket } = await client(`http://127.0.0.1:${server.address().port}/`, '');
    const closed = new Promise(resolve => server.close(resolve));
    await assert.rejects(withTimeout(closed, 1000, 'close()'), /gave up after 1000 ms waiting for close\(\)/);
    socket.destroy();
    await withTimeout(closed, 5000, 'close() once the client left');
  });

  for (const c of clients) {
    it(`close() ends ${c.name} and resolves`, async () => {
      const server = await serve(os.tmpdir());
      const { socket, ended } = await client(server.url, c.text);
      try {
        await server.close();
        await withTimeout(ended, 5000, 'the client to see its connection closed');
      } finally {
        socket.destroy();
      }
    });
  }
});

describe('bounded waits', () => {
  it('withTimeout passes a result or a failure through, and names what it gave up on', async () => {
    assert.equal(await withTimeout(Promise.resolve(7), 1000, 'seven'), 7);
    await assert.rejects(withTimeout(Promise.reject(new Error('broken')), 1000, 'a failure'), /^Error: broken$/);
    const began = Date.now();
    await assert.rejects(withTimeout(never, 200, 'chromium to close'),
                         { message: 'gave up after 200 ms waiting for chromium to close' });
    assert.ok(Date.now() - began < 2000, `gave up after ${Date.now() - began} ms`);
  });

  it('closeAll closes the last opened first, tries every closer and names the one that hung', async () => {
    const order = [];
    const closers = [
      { what: 'the server', close: () => order.push('server') },
      { what: 'the hung page', close: () => { order.push('hung'); return never; } },
      { what: 'the page', close: () => order.push('page') },
    ];
    await assert.rejects(closeAll(closers, 200), { message: 'gave up after 200 ms waiting for the hung page' });
    assert.deepEqual(order, ['page', 'hung', 'server']);
    assert.deepEqual(closers, [], 'each closer runs once');
  });

  it('waitFor answers true, false at its end, and fails on a poll that never answers', async () => {
    let polls = 0;
    assert.equal(await waitFor(() => ++polls === 3, 5), true);
    assert.equal(await waitFor(() => false, 0.1), false);
    const began = Date.now();
    await assert.rejects(waitFor(() => never, 0.1), /waiting for an answer to a poll of a 0.1 s wait/);
    assert.ok(Date.now() - began < 10000, `gave up after ${Date.now() - began} ms`);
  });
});

// A black picture with a white line along row 26 (x 100-299) and a blue one
// down column 395 (y 100-299): one-pixel lines, the first thing a nearest-pixel
// scaling would lose.
const LINES = {
  at: (x, y) => y === 26 && x >= 100 && x < 300 ? [255, 255, 255]
              : x === 395 && y >= 100 && y < 300 ? [0, 0, 255] : [0, 0, 0],
};

// A screenshot of the picture scaled to width x height device pixels, device
// row v showing game row rowOf(v) and device column u game column colOf(u);
// paint(rgb) is what reaches the screen of a game colour.
function screenOf(picture, width, height, rowOf, colOf, paint = rgb => rgb) {
  const rgba = Buffer.alloc(4 * width * height);
  for (let v = 0; v < height; v++)
    for (let u = 0; u < width; u++) {
      const [r, g, b] = paint(picture.at(Math.min(639, colOf(u)), Math.min(479, rowOf(v))));
      rgba.set([r, g, b, 255], 4 * (v * width + u));
    }
  return { width, height, rgba };
}

describe('missingPixels', () => {
  // A phone 390 CSS pixels wide at 3 device pixels each: 1170 device pixels
  // for 640 game pixels, 877.5 for 480 (a screenshot takes 878 rows).
  const s = 1170 / 640, middles = v => Math.floor((v + 0.5) / s);
  const cases = [
    { name: 'by the middles of the device pixels', rowOf: middles, colOf: middles, missing: 0 },
    // As Chromium paints a canvas whose box starts and ends inside a device
    // pixel: over 879 rows, from the row above the box's first whole one.
    { name: "over the box's whole device rows, as Chromium paints it",
      rowOf: v => Math.floor((v + 1.5) * 480 / 879), colOf: middles, missing: 0 },
    { name: 'with the row of the white line dropped',
      rowOf: v => middles(v) === 26 ? 27 : middles(v), colOf: middles, missing: 200 },
    { name: 'with the column of the blue line dropped',
      rowOf: middles, colOf: u => middles(u) === 395 ? 394 : middles(u), missing: 200 },
    { name: 'smoothed, the lines dimmed', rowOf: middles, colOf: middles,
      paint: rgb => rgb.map(c => c >> 1), missing: 400 },
  ];
  for (const c of cases)
    it(`a picture scaled ${c.name}: ${c.missing} game pixels missing`, () => {
      assert.equal(missingPixels(LINES, screenOf(LINES, 1170, 878, c.rowOf, c.colOf, c.paint)), c.missing);
    });
});

// Samples of the line running left as sampleHead takes them, one every `every`
// ms from start to end: the head leaves x `from` at start and moves a pixel
// every period ms until x 0, where it stays (a hit's pause). None during a
// stall of the page, from stall[0] to stall[1]; the game catches up after it.
function runLeft({ start, end, period, from = 319, every = 16.7, stall = [0, 0] }) {
  const out = [];
  for (let t = start; t < end; t += every)
    if (t < stall[0] || t >= stall[1])
      out.push([t, Math.max(0, from - Math.floor((t - start) / period))]);
  return out;
}

// The level started over: no trail on the row from start to end.
function noTrail(start, end, every = 16.7) {
  const out = [];
  for (let t = start; t < end; t += every)
    out.push([t, -1]);
  return out;
}

describe('linePace', () => {
  const cases = [
    { name: "HARD's 2 ms frames, eight to an animation frame", samples: runLeft({ start: 0, end: 600, period: 2 }),
      period: 2 },
    { name: "EASY's 20 ms frames, one or none to an animation frame", samples: runLeft({ start: 0, end: 3000, period: 20 }),
      period: 20 },
    { name: 'a page held up for 200 ms, the frames caught up after it',
      samples: runLeft({ start: 0, end: 600, period: 2, stall: [200, 400] }), period: 2 },
    { name: "two runs, with a hit's pause of a second and the level started over between",
      samples: [...runLeft({ start: 0, end: 1700, period: 2 }), ...noTrail(1700, 1800),
                ...runLeft({ start: 1800, end: 2400, period: 2 })], period: 2 },
    { name: 'the head held still for half a second in the middle of a run (the game paused)',
      samples: [...runLeft({ start: 0, end: 300, period: 2 }), ...runLeft({ start: 300, end: 800, period: 1e9, from: 169 }),
                ...runLeft({ start: 800, end: 1100, period: 2, from: 169 })], period: 2 },
    { name: 'a run seen again at once from the start, no picture without a trail between',
      samples: [...runLeft({ start: 0, end: 1000, period: 10 }), ...runLeft({ start: 1000, end: 2000, period: 10 })],
      period: 10 },
  ];
  for (const c of cases)
    it(`${c.name}: ${c.period} ms a frame`, () => {
      const pace = linePace(c.samples);
      assert.ok(Math.abs(pace.period / c.period - 1) < 0.03, `${pace.period} ms over ${pace.frames} frames`);
    });

  it('no frame where the head never moves or there is no trail', () => {
    assert.deepEqual(linePace([[0, 319], [500, 319], [1000, 319]]), { ms: 0, frames: 0, period: NaN });
    assert.deepEqual(linePace(noTrail(0, 500)), { ms: 0, frames: 0, period: NaN });
  });
});

describe('paceOutOfOrder', () => {
  const cases = [
    { periods: [20, 10, 2], says: '' },
    { periods: [21, 12, 6], says: '' },  // a busy machine: HARD three times as slow
    { periods: [12, 10, 2], says: /EASY slower than NORMAL/ },
    { periods: [20, 10, 7], says: /NORMAL slower than HARD/ },
    { periods: [10, 10, 10], says: /EASY slower than NORMAL/ },
    { periods: [2, 10, 20], says: /EASY slower than NORMAL/ },
    { periods: [20, 10, NaN], says: /NORMAL slower than HARD/ },
  ];
  for (const c of cases)
    it(`EASY, NORMAL, HARD at ${c.periods.join(', ')} ms a frame: ${c.says ? 'out of order' : 'in order'}`, () => {
      if (c.says)
        assert.match(paceOutOfOrder(c.periods), c.says);
      else
        assert.equal(paceOutOfOrder(c.periods), '');
    });
});

// A level's start picture: discs [x, y, radius] on black, the first green and
// the rest blue, and the green pixel where the line starts.
function startPicture(discs) {
  const rgba = Buffer.alloc(4 * 640 * 480);
  const paint = (x, y, rgb) => rgba.set([...rgb, 255], 4 * (y * 640 + x));
  discs.forEach(([cx, cy, r], i) => {
    for (let y = cy - r; y <= cy + r; y++)
      for (let x = cx - r; x <= cx + r; x++)
        if ((x - cx) ** 2 + (y - cy) ** 2 <= r * r)
          paint(x, y, i ? [0, 0, 255] : [0, 255, 0]);
  });
  paint(320, 240, [0, 255, 0]);
  return new Shot(rgba);
}

// n discs of radius 15 on a grid, 40 pixels apart.
const grid = n => Array.from({ length: n }, (_, i) => [40 + 40 * (i % 14), 40 + 40 * Math.floor(i / 14), 15]);

describe('balls and difficultyOf', () => {
  const cases = [
    { name: "EASY's 10", discs: grid(10), balls: 10, difficulty: 0 },
    { name: "NORMAL's 15", discs: grid(15), balls: 15, difficulty: 1 },
    { name: "HARD's 20", discs: grid(20), balls: 20, difficulty: 2 },
    { name: "NORMAL's 15, two of them a pixel apart", discs: [...grid(14), [80, 71, 15]], balls: 14, difficulty: 1 },
    { name: '21, more than any difficulty has', discs: grid(21), balls: 21, difficulty: -1 },
  ];
  for (const c of cases)
    it(`${c.name}: ${c.balls} balls, difficulty ${c.difficulty}`, () => {
      const shot = startPicture(c.discs);
      assert.equal(balls(shot), c.balls);
      assert.equal(difficultyOf(shot), c.difficulty);
    });
});
