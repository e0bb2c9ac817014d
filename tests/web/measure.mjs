// Measures the browser build (not a test: it prints figures and the limits they are held to):
//   node tests/web/measure.mjs [--rounds N] [--frames N] [--no-native]
// - the download: the .wasm, .js and packed data as a server would send them, gzip and brotli;
// - navigation to the first drawn frame, cold (a new browser context: empty HTTP cache, no
//   service worker) and on a second load (the same context reloaded), median of the rounds;
// - the CPU time of a frame on the game screen with eight pieces (eight-pieces.txt), timed
//   inside the page around each animation-frame callback, median and 99th percentile, beside
//   the native benchmark of the same screen.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import zlib from 'node:zlib';
import { DIST, REPO } from './lib/fixture.mjs';
import { launch } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
import { openGame } from './lib/game.mjs';

const LIMITS = { downloadMB: 6, coldFirstFrameMs: 1500, frameP99Ms: 8 };
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const ROUNDS = option('--rounds', 5);
const FRAMES = option('--frames', 600);
const MB = 1e6;  // the stricter reading of the limit: a million bytes

const median = (xs) => quantile(xs, 0.5);
function quantile(xs, q) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.max(0, Math.ceil(q * s.length) - 1))];
}
const mark = (ok) => (ok ? 'within' : 'OVER');

function downloadSizes() {
  const files = fs.readdirSync(DIST).filter((f) => /\.(wasm|js|data)$/.test(f) && f !== 'sw.js');
  const rows = files.map((f) => {
    const raw = fs.readFileSync(path.join(DIST, f));
    return {
      file: f,
      raw: raw.length,
      gzip: zlib.gzipSync(raw, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(raw, {
        params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length },
      }).length,
    };
  });
  const total = rows.reduce((t, r) => ({ raw: t.raw + r.raw, gzip: t.gzip + r.gzip, brotli: t.brotli + r.brotli }), { raw: 0, gzip: 0, brotli: 0 });
  return { rows, total };
}

// Records, inside the page, when the first frame was announced and how long each
// animation-frame callback ran (the game's main loop is one).
function instrument() {
  const times = { firstFrame: null, frames: [], recording: false };
  window.__measure = times;
  const log = console.log.bind(console);
  console.log = (...parts) => {
    if (times.firstFrame === null && /Glassful: first frame/.test(String(parts[0]))) times.firstFrame = performance.now();
    log(...parts);
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) =>
    raf((t) => {
      const t0 = performance.now();
      try {
        cb(t);
      } finally {
        if (times.recording) times.frames.push(performance.now() - t0);
      }
    });
}

async function instrumentedGame(browser, url, flags, context) {
  const game = await openGame(browser, url, flags, { context, start: false, beforeLoad: (page) => page.evaluateOnNewDocument(instrument) });
  await game.tapToStart();
  return game;
}

async function firstFrameTimes(browser, url) {
  const cold = [];
  const warm = [];
  for (let i = 0; i < ROUNDS; i++) {
    const context = await browser.createBrowserContext();
    const game = await instrumentedGame(browser, url, {}, context);
    await game.firstFrame();
    cold.push(await game.page.evaluate(() => window.__measure.firstFrame));
    await game.page.evaluate(() => navigator.serviceWorker?.ready);
    game.seen.lines.length = 0;
    await game.page.reload({ waitUntil: 'load' });
    await game.tapToStart();
    await game.firstFrame();
    warm.push(await game.page.evaluate(() => window.__measure.firstFrame));
    await context.close();
  }
  return { cold, warm };
}

async function browserFrameCost(browser, url, drawing) {
  const game = await instrumentedGame(browser, url, { reset: true, scene: 'Main', drink: 1, script: 'eight-pieces.txt', drawing });
  await game.waitForView((v) => v.glass?.fruitCount === 8, { what: 'eight pieces', timeout: 30_000 });
  // The rocking starts at 10.5 s of the script; the pieces have settled by then.
  await new Promise((r) => setTimeout(r, 7000));
  await game.page.evaluate(() => {
    window.__measure.frames = [];
    window.__measure.recording = true;
  });
  const frames = await game.page.waitForFunction((n) => window.__measure.frames.length >= n && window.__measure.frames.slice(0, n), { timeout: 120_000, polling: 200 }, FRAMES).then((h) => h.jsonValue());
  // The game's own count of the same frames (its main-loop step), where the page offers it.
  const ownCosts = await game.page.evaluate((n) => window.glassful.frameCosts?.().slice(-n) ?? null, FRAMES);
  const view = await game.view();
  const renderer = game.lines(/Renderer:/)[0] ?? 'renderer not logged';
  await game.close();
  return { frames, ownCosts, pieces: view.glass?.fruitCount, renderer };
}

async function nativeFrameCost() {
  const bench = path.join(REPO, 'build/release/bin/glassful_bench');
  if (!fs.existsSync(bench)) return null;
  const { stdout } = await promisify(execFile)(bench, ['--benchmark_filter=BM_GameScreenFrame(Drawn)?$', '--benchmark_format=json'], { maxBuffer: 16 << 20 });
  const rows = JSON.parse(stdout).benchmarks;
  const ms = (b) => b.cpu_time * { ns: 1e-6, us: 1e-3, ms: 1 }[b.time_unit];
  return Object.fromEntries(rows.map((b) => [b.name, ms(b)]));
}

const { rows, total } = downloadSizes();
console.log('\nDownload (compressed as a server sends it)');
console.log('file'.padEnd(28), 'raw MB'.padStart(9), 'gzip -9 MB'.padStart(11), 'brotli MB'.padStart(10));
for (const r of [...rows, { file: 'total', ...total }]) {
  console.log(r.file.padEnd(28), (r.raw / MB).toFixed(2).padStart(9), (r.gzip / MB).toFixed(2).padStart(11), (r.brotli / MB).toFixed(2).padStart(10));
}
console.log(`gzip total ${(total.gzip / MB).toFixed(2)} MB: ${mark(total.gzip <= LIMITS.downloadMB * MB)} the ${LIMITS.downloadMB} MB limit`);

const server = await serve(DIST);
const { browser, close } = await launch();
try {
  const { cold, warm } = await firstFrameTimes(browser, server.url);
  console.log(`\nNavigation to the first drawn frame, ${ROUNDS} rounds (ms)`);
  console.log(`cold HTTP cache: median ${median(cold).toFixed(0)}, all ${cold.map((x) => x.toFixed(0)).join(' ')}`);
  console.log(`second load:     median ${median(warm).toFixed(0)}, all ${warm.map((x) => x.toFixed(0)).join(' ')}`);
  console.log(`cold median ${mark(median(cold) <= LIMITS.coldFirstFrameMs)} the ${LIMITS.coldFirstFrameMs} ms limit; second load ${median(warm) < median(cold) ? 'faster' : 'NOT faster'}`);

  const native = args.includes('--no-native') ? null : await nativeFrameCost();
  console.log('\nFrame cost on the game screen, 8 pieces, rocking (CPU ms a frame)');
  console.log('where'.padEnd(48), 'median'.padStart(8), 'p99'.padStart(8), 'mean'.padStart(8));
  const row = (label, med, p99, mean) =>
    console.log(label.padEnd(48), med.padStart(8), p99.padStart(8), mean.padStart(8));
  const notes = [];
  for (const [drawing, how] of [[undefined, 'drawn by WebGL'], ['cpu', 'drawn on the CPU']]) {
    const { frames, ownCosts, pieces, renderer } = await browserFrameCost(browser, server.url, drawing);
    const mean = frames.reduce((a, b) => a + b, 0) / frames.length;
    const p99 = quantile(frames, 0.99);
    row(`browser, ${how}, ${frames.length} frames, ${pieces} pieces`, median(frames).toFixed(2), p99.toFixed(2), mean.toFixed(2));
    if (ownCosts?.length) {
      row(`  the game's own count of its last ${ownCosts.length} steps`, median(ownCosts).toFixed(2), quantile(ownCosts, 0.99).toFixed(2),
        (ownCosts.reduce((a, b) => a + b, 0) / ownCosts.length).toFixed(2));
    }
    const slow = frames.filter((f) => f > LIMITS.frameP99Ms).length;
    notes.push(`browser ${how}: ${renderer}; ${slow} frames over ${LIMITS.frameP99Ms} ms, the slowest ` +
      [...frames].sort((a, b) => b - a).slice(0, 6).map((f) => f.toFixed(1)).join(' ') +
      `; p99 ${mark(p99 <= LIMITS.frameP99Ms)} the ${LIMITS.frameP99Ms} ms limit`);
  }
  if (native) {
    row('native headless, not drawn (BM_GameScreenFrame)', '', '', native.BM_GameScreenFrame.toFixed(3));
    row('native, drawn on the CPU 540x960 (...Drawn)', '', '', native.BM_GameScreenFrameDrawn.toFixed(2));
  }
  for (const n of notes) console.log(n);
} finally {
  await close();
  await server.stop();
}
