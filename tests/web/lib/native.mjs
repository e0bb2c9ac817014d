// Runs the desktop game headless for the same frames the browser shows, to compare with.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import { NATIVE, REPO, tempDir } from './fixture.mjs';

const run = promisify(execFile);

// Plays `args` headless on a fresh data folder; returns { dir, stdout, stderr, ms }.
export async function runNative(args, { dir = tempDir('native') } = {}) {
  if (!fs.existsSync(NATIVE)) throw new Error(`no native game at ${NATIVE}: build the release preset`);
  const started = process.hrtime.bigint();
  const { stdout, stderr } = await run(NATIVE, ['--headless', '--data-dir', dir, ...args], {
    cwd: REPO,
    env: { ...process.env, GLASSFUL_RASTER_CACHE: 'off' },
    maxBuffer: 64 << 20,
    timeout: 240_000,
  });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  return { dir, stdout, stderr, ms };
}

// The native frame after `frames` frames of `args`, as a PNG file path.
export async function nativeScreenshot(args, frames) {
  const dir = tempDir('native-shot');
  const file = path.join(dir, 'frame.png');
  await runNative([...args, '--frames', String(frames), '--screenshot', file], { dir });
  return file;
}
