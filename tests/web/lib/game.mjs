// Opens the game's page and talks to it the way the tests need: the URL flags, the console,
// the first frame, the game's state, and the phone's motion sensor.
import { readScene } from './scene.mjs';

export const GRAVITY = 9.80665;
// The phone held upright at the game's default size (9:16), one canvas pixel a CSS pixel, so a
// screenshot matches the native headless one pixel for pixel.
export const PHONE = { width: 540, height: 960, deviceScaleFactor: 1 };

// Builds the page address from the game's command-line flags: { lang: 'ru', reset: true }.
export function gameUrl(base, flags = {}) {
  const url = new URL('index.html', base);
  for (const [key, value] of Object.entries(flags)) {
    if (value === false || value === undefined || value === null) continue;
    url.searchParams.set(key, value === true ? '1' : String(value));
  }
  return url.href;
}

// Collects what the page says: console lines, errors, failed requests.
function watchPage(page) {
  const seen = { lines: [], errors: [], listeners: new Set() };
  const hear = (text, kind) => {
    seen.lines.push({ text, kind });
    for (const l of seen.listeners) l(text);
  };
  page.on('console', (m) => {
    hear(m.text(), m.type());
    if (m.type() === 'error') seen.errors.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => {
    seen.errors.push(`page: ${e.message}`);
    hear(e.message, 'pageerror');
  });
  page.on('requestfailed', (r) => {
    // A navigation the test itself cut short is not the page's fault.
    if (r.failure()?.errorText !== 'net::ERR_ABORTED') seen.errors.push(`request: ${r.url()} ${r.failure()?.errorText}`);
  });
  return seen;
}

// A new tab of the game. `flags` are the URL flags; `start` taps the "Tap to start" layer.
// `motion` puts the emulated motion sensor in place first: the page must find it when it
// starts listening, as it would find a phone's.
// `beforeLoad(page)` runs before the page is opened (to put scripts into it). Without a browser
// `context` the tab gets one of its own (its own storage and locks), closed with it.
export async function openGame(browser, base, flags = {}, { viewport = PHONE, start = true, motion = false, context, beforeLoad } = {}) {
  const own = context ? null : await browser.createBrowserContext();
  const page = await (context ?? own).newPage();
  await page.setViewport(viewport);
  const seen = watchPage(page);
  const game = new GamePage(page, seen);
  game.ownContext = own;
  if (motion) game.motion = await Motion.attach(page);
  if (beforeLoad) await beforeLoad(page);
  game.navigatedAt = Date.now();
  await page.goto(gameUrl(base, flags), { waitUntil: 'load' });
  if (start) await game.tapToStart();
  return game;
}

export class GamePage {
  constructor(page, seen) {
    this.page = page;
    this.seen = seen;
  }

  get errors() {
    return this.seen.errors;
  }

  lines(pattern) {
    return this.seen.lines.map((l) => l.text).filter((t) => pattern.test(t));
  }

  // Resolves with the first console line (already seen or still to come) that matches.
  async waitForLine(pattern, timeout = 30_000, { fresh = false } = {}) {
    if (!fresh) {
      const old = this.seen.lines.find((l) => pattern.test(l.text));
      if (old) return old.text;
    }
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.seen.listeners.delete(listen);
        reject(new Error(`no console line ${pattern} within ${timeout} ms; last lines:\n` +
          this.seen.lines.slice(-15).map((l) => `  [${l.kind}] ${l.text}`).join('\n')));
      }, timeout);
      const listen = (text) => {
        if (!pattern.test(text)) return;
        clearTimeout(timer);
        this.seen.listeners.delete(listen);
        resolve(text);
      };
      this.seen.listeners.add(listen);
    });
  }

  // The layer that asks for the motion permission and lets audio start wants a real tap.
  async tapToStart() {
    const layer = await this.page.waitForSelector('#tap-to-start', { visible: true, timeout: 30_000 });
    await layer.click();
  }

  // Opens the page anew with `flags` (a reload as the player does it, unless flags say reset),
  // taps to start and waits for the first frame.
  async reopen(base, flags = {}) {
    this.seen.lines.length = 0;
    await this.page.goto(gameUrl(base, flags), { waitUntil: 'load' });
    await this.tapToStart();
    await this.firstFrame();
  }

  async firstFrame(timeout = 30_000) {
    await this.waitForLine(/Glassful: first frame/, timeout);
  }

  async dumpScene() {
    const text = await this.page.evaluate(() => window.glassful.dumpScene());
    return typeof text === 'string' ? JSON.parse(text) : text;
  }

  // What the player sees now, read from the scene dump (see scene.mjs).
  async view() {
    return readScene(await this.dumpScene());
  }

  // Polls the view until check(view) holds; returns that view.
  async waitForView(check, { timeout = 30_000, what = 'the expected screen' } = {}) {
    const until = Date.now() + timeout;
    let last;
    while (Date.now() < until) {
      try {
        last = await this.view();
        if (check(last)) return last;
      } catch (e) {
        last = { error: e.message };
      }
      await new Promise((r) => setTimeout(r, 100));
    }
    const { texts, ...brief } = last ?? {};
    throw new Error(`${what} not reached within ${timeout} ms; last seen ${JSON.stringify(brief)}`);
  }

  // The canvas's own picture: the page's buttons and layers above it are hidden for the shot.
  // The shot is taken as the screen shows it (captureBeyondViewport would resize the page
  // for the shot, and the game's canvas with it).
  async canvasShot(path) {
    const canvas = await this.page.$('canvas');
    await this.page.evaluate(() => {
      const style = document.createElement('style');
      style.id = 'glassful-shot';
      style.textContent = 'body > :not(canvas) { visibility: hidden !important; }';
      document.head.append(style);
    });
    try {
      return Buffer.from(await canvas.screenshot({ path, type: 'png', captureBeyondViewport: false }));
    } finally {
      await this.page.evaluate(() => document.getElementById('glassful-shot')?.remove());
    }
  }

  async close() {
    await this.page.close().catch(() => {});
    await this.ownContext?.close().catch(() => {});
  }
}

// The phone's accelerometer through Chromium's sensor emulation, which feeds devicemotion as
// a real sensor would. Readings are given as the game's tilt (X, Y) in g, upright being (0, -1);
// a sensor reads the opposite (the reaction to gravity, +9.8 m/s² up the screen when upright).
export class Motion {
  static async attach(page) {
    const cdp = await page.createCDPSession();
    for (const type of ['accelerometer', 'linear-acceleration', 'gravity', 'gyroscope']) {
      await cdp.send('Emulation.setSensorOverrideEnabled', { enabled: true, type }).catch(() => {});
    }
    const m = new Motion(cdp);
    await m.tilt(0, -1);
    return m;
  }

  constructor(cdp) {
    this.cdp = cdp;
  }

  async read(type, x, y, z) {
    await this.cdp.send('Emulation.setSensorOverrideReadings', { type, reading: { xyz: { x, y, z } } });
  }

  // Holds the phone at the game's tilt (x, y) in g; the rest of gravity points out of the screen.
  async tilt(x, y) {
    const z = Math.sqrt(Math.max(0, 1 - x * x - y * y));
    this.gravity = [-x * GRAVITY, -y * GRAVITY, z * GRAVITY];
    await this.read('accelerometer', ...this.gravity);
    await this.read('gravity', ...this.gravity).catch(() => {});
    await this.read('linear-acceleration', 0, 0, 0).catch(() => {});
    await this.read('gyroscope', 0, 0, 0).catch(() => {});
  }

  // A quick shake of the hand: the phone jolts `g` g sideways and back, `joltMs` each way (the
  // scripted shake is one jolt of 2.5 g for 0.15 s). A longer shake would also tip the glass
  // far enough to pour while it refills.
  async shake({ g = 2.5, joltMs = 70 } = {}) {
    const [gx, gy, gz] = this.gravity;
    for (const sign of [1, -1]) {
      const jolt = sign * g * GRAVITY;
      await this.read('accelerometer', gx + jolt, gy, gz);
      await this.read('linear-acceleration', jolt, 0, 0).catch(() => {});
      await new Promise((r) => setTimeout(r, joltMs));
    }
    await this.read('accelerometer', gx, gy, gz);
    await this.read('linear-acceleration', 0, 0, 0).catch(() => {});
  }

}
