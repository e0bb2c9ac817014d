// What every browser test shares: where the build and the native game are, a server and a
// browser for the file's tests, stopped when they end.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { serve } from './server.mjs';
import { launch } from './browser.mjs';

export const REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const DIST = path.resolve(process.env.GLASSFUL_WEB_DIST ?? path.join(REPO, 'build/web/dist'));
export const NATIVE = path.resolve(process.env.GLASSFUL_NATIVE ?? path.join(REPO, 'build/release/bin/glassful'));

export function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `glassful-${prefix}-`));
}

// Starts a server on the build and a browser before the file's tests, and stops both after.
// The returned object is filled in when the tests run: { server, browser, close }.
export function useBrowser(options = {}) {
  const env = {};
  before(async () => {
    if (!fs.existsSync(path.join(DIST, 'index.html'))) {
      throw new Error(`no web build in ${DIST}: run bash scripts/web.sh --build-only`);
    }
    env.server = await serve(DIST);
    Object.assign(env, await launch(options));
  });
  after(async () => {
    await env.close?.();
    await env.server?.stop();
  });
  return env;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A shipped script of assets/scripts/, cut before its commands at `before` seconds and later
// (the quit or back key that would end a run the test goes on with), for ?script-text=.
export function shippedScript(name, { before = Infinity } = {}) {
  const text = fs.readFileSync(path.join(REPO, 'assets/scripts', name), 'utf8');
  return text
    .split('\n')
    .filter((line) => {
      const at = /^\s*at\s+([0-9.]+)/.exec(line);
      return !at || Number(at[1]) < before;
    })
    .join('\n');
}
