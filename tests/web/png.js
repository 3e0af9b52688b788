// Reads the PNG pictures Chromium's screenshots are: 8 bits a channel, RGB or
// RGBA, not interlaced. Enough to compare what the page shows with the game's
// own picture.
'use strict';
const zlib = require('node:zlib');

// The filter of one byte of a row: its left neighbour a, the byte above b and
// the one above-left c.
function unfilter(kind, a, b, c) {
  if (kind === 1) return a;
  if (kind === 2) return b;
  if (kind === 3) return (a + b) >> 1;
  if (kind === 4) {
    const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  }
  return 0;
}

// A PNG file's bytes as { width, height, rgba }.
function readPng(bytes) {
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at), kind = bytes.toString('latin1', at + 4, at + 8);
    const chunk = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = chunk.readUInt32BE(0);
      height = chunk.readUInt32BE(4);
      if (chunk[8] !== 8 || (chunk[9] !== 2 && chunk[9] !== 6) || chunk[12] !== 0)
        throw new Error('not an 8-bit RGB(A) PNG without interlace');
      channels = chunk[9] === 6 ? 4 : 3;
    } else if (kind === 'IDAT') {
      data.push(chunk);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rgba = new Uint8Array(width * height * 4);
  let above = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    const kind = raw[y * (stride + 1)];
    const row = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0, c = i >= channels ? above[i - channels] : 0;
      row[i] = (row[i] + unfilter(kind, a, above[i], c)) & 255;
    }
    for (let x = 0; x < width; x++) {
      rgba.set(row.subarray(x * channels, x * channels + 3), 4 * (y * width + x));
      rgba[4 * (y * width + x) + 3] = channels === 4 ? row[x * channels + 3] : 255;
    }
    above = row;
  }
  return { width, height, rgba };
}

module.exports = { readPng };
