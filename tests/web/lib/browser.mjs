// Starts Debian's Chromium headless for the tests: a fresh profile each time, WebGL through
// SwiftShader, a fake camera, and nothing that talks to the network behind the tests' backs.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const CANDIDATES = ['chromium', 'chromium-browser', 'google-chrome'];

// $CHROMIUM when set, else the first browser on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of CANDIDATES) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium or set CHROMIUM');
}

export function chromiumArgs({ userDataDir, fakeCamera = true, extra = [] }) {
  const args = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--disable-features=Translate,MediaRouter,OptimizationHints',
    '--metrics-recording-only',
    '--password-store=basic',
    `--user-data-dir=${userDataDir}`,
    ...extra,
  ];
  // Chromium's own moving test picture as the camera. The permission prompt is not faked away
  // (--use-fake-ui-for-media-stream would grant every request, even a denied one): each test
  // answers it with setPermission below, and an unanswered prompt counts as a refusal.
  if (fakeCamera) args.push('--use-fake-device-for-media-stream');
  // Chromium's sandbox cannot start as root (CI runs as root); everywhere else it stays on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// Launches the browser with a new profile folder, removed again by close().
export async function launch(options = {}) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'glassful-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args: chromiumArgs({ userDataDir, ...options }),
    defaultViewport: null,
    protocolTimeout: 120_000,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return { browser, close, userDataDir };
}

// Answers the permission `name` ('camera', 'sensors', ...) for `origin` in a browser context
// (the default one when none is given): 'granted', 'denied' or 'prompt'.
export async function setPermission(browser, { origin, name, setting, context }) {
  const where = context ?? browser.defaultBrowserContext();
  await where.setPermission(new URL(origin).origin, { permission: { name }, state: setting });
}
