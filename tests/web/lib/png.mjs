// Reads and writes the PNGs the tests compare: 8-bit greyscale, RGB or RGBA, not interlaced
// (what Chromium and the game save). Images are { width, height, rgba: Uint8Array }.
import zlib from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const CHANNELS = { 0: 1, 2: 3, 4: 2, 6: 4 };

function chunks(buf) {
  const out = [];
  for (let at = 8; at < buf.length; ) {
    const length = buf.readUInt32BE(at);
    out.push({ type: buf.toString('latin1', at + 4, at + 8), data: buf.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  return out;
}

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; returns the raw scanlines without filter bytes.
function unfilter(data, width, height, bpp) {
  const stride = width * bpp;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const type = data[y * (stride + 1)];
    const row = data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const cur = out.subarray(y * stride, (y + 1) * stride);
    const prev = y > 0 ? out.subarray((y - 1) * stride, y * stride) : null;
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? cur[i - bpp] : 0;
      const b = prev ? prev[i] : 0;
      const c = prev && i >= bpp ? prev[i - bpp] : 0;
      const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][type];
      if (predictor === undefined) throw new Error(`PNG row ${y} has filter ${type}`);
      cur[i] = (row[i] + predictor) & 0xff;
    }
  }
  return out;
}

export function decodePng(buf) {
  if (!buf.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG');
  const parts = chunks(buf);
  const ihdr = parts.find((c) => c.type === 'IHDR').data;
  const width = ihdr.readUInt32BE(0);
  const height = ihdr.readUInt32BE(4);
  const [depth, colour, , , interlace] = ihdr.subarray(8, 13);
  const channels = CHANNELS[colour];
  if (depth !== 8 || !channels || interlace !== 0) {
    throw new Error(`PNG kind not read here: depth ${depth}, colour type ${colour}, interlace ${interlace}`);
  }
  const packed = zlib.inflateSync(Buffer.concat(parts.filter((c) => c.type === 'IDAT').map((c) => c.data)));
  const raw = unfilter(packed, width, height, channels);
  const rgba = new Uint8Array(width * height * 4);
  for (let p = 0; p < width * height; p++) {
    const s = raw.subarray(p * channels, (p + 1) * channels);
    const grey = channels <= 2;
    rgba[p * 4] = s[0];
    rgba[p * 4 + 1] = grey ? s[0] : s[1];
    rgba[p * 4 + 2] = grey ? s[0] : s[2];
    rgba[p * 4 + 3] = channels === 2 ? s[1] : channels === 4 ? s[3] : 255;
  }
  return { width, height, rgba };
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(buf) {
  let c = 0xffffffff;
  for (const byte of buf) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// Writes an opaque RGB PNG (smaller than RGBA for screenshots), each row "up"-filtered.
export function encodePng({ width, height, rgba }) {
  const stride = width * 3;
  const rows = Buffer.alloc((stride + 1) * height);
  for (let y = 0; y < height; y++) {
    rows[y * (stride + 1)] = 2;
    for (let x = 0; x < width; x++) {
      for (let ch = 0; ch < 3; ch++) {
        const v = rgba[(y * width + x) * 4 + ch];
        const above = y > 0 ? rgba[((y - 1) * width + x) * 4 + ch] : 0;
        rows[y * (stride + 1) + 1 + x * 3 + ch] = (v - above) & 0xff;
      }
    }
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([
    SIGNATURE,
    chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// How far two images of one size are apart: the mean absolute difference of the colour
// channels (0..255), and the share of pixels where some channel differs by more than `tolerance`.
export function compareImages(a, b, { tolerance = 48, region } = {}) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`sizes differ: ${a.width}x${a.height} against ${b.width}x${b.height}`);
  }
  const { x0 = 0, y0 = 0, x1 = a.width, y1 = a.height } = region ?? {};
  let sum = 0;
  let off = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = (y * a.width + x) * 4;
      let worst = 0;
      for (let ch = 0; ch < 3; ch++) {
        const d = Math.abs(a.rgba[i + ch] - b.rgba[i + ch]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > tolerance) off++;
    }
  }
  const pixels = (x1 - x0) * (y1 - y0);
  return { meanDiff: sum / (pixels * 3), offShare: off / pixels };
}

// Box-filters an image down by a whole factor (for the strip of screenshots).
export function shrink(img, factor) {
  const width = Math.floor(img.width / factor);
  const height = Math.floor(img.height / factor);
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      for (let ch = 0; ch < 4; ch++) {
        let s = 0;
        for (let dy = 0; dy < factor; dy++) {
          for (let dx = 0; dx < factor; dx++) s += img.rgba[((y * factor + dy) * img.width + x * factor + dx) * 4 + ch];
        }
        rgba[(y * width + x) * 4 + ch] = Math.round(s / (factor * factor));
      }
    }
  }
  return { width, height, rgba };
}

// Lays images side by side on a background, `gap` pixels apart.
export function strip(images, { gap = 8, background = [24, 24, 28] } = {}) {
  const height = Math.max(...images.map((i) => i.height)) + 2 * gap;
  const width = images.reduce((w, i) => w + i.width + gap, gap);
  const rgba = new Uint8Array(width * height * 4);
  for (let p = 0; p < width * height; p++) rgba.set([...background, 255], p * 4);
  let left = gap;
  for (const img of images) {
    for (let y = 0; y < img.height; y++) {
      rgba.set(img.rgba.subarray(y * img.width * 4, (y + 1) * img.width * 4), ((y + gap) * width + left) * 4);
    }
    left += img.width + gap;
  }
  return { width, height, rgba };
}
