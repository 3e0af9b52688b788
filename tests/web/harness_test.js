// The browser harness's own guarantees, without a browser: its servers close
// whatever their clients do, and every wait it offers ends with a message
// naming what it waited for. Run by tests/web_test.sh before the browser test.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const { withTimeout, closeAll, serve, waitFor } = require('./harness');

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
