// The page loads cleanly and draws the start screen as the desktop game draws it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { tempDir, useBrowser } from '../lib/fixture.mjs';
import { openGame } from '../lib/game.mjs';
import { nativeScreenshot } from '../lib/native.mjs';
import { compareImages, decodePng } from '../lib/png.mjs';

// Two seconds in: the start screen has faded in and the privacy notice is up on a new store.
const FRAMES = 120;

// The spread of the red channel over the picture: near 0 for a blank canvas.
function colourSpread({ rgba }) {
  let sum = 0;
  let sq = 0;
  const n = rgba.length / 4;
  for (let i = 0; i < rgba.length; i += 4) {
    sum += rgba[i];
    sq += rgba[i] * rgba[i];
  }
  return Math.sqrt(sq / n - (sum / n) ** 2);
}

describe('start screen', () => {
  const env = useBrowser();

  test('loads with no console error and draws its first frame', async () => {
    const game = await openGame(env.browser, env.server.url, { reset: true });
    await game.firstFrame();
    const view = await game.waitForView((v) => v.screen === 'start', { what: 'the start screen' });
    assert.ok(view.texts.includes('Play'), `texts on show: ${view.texts}`);
    const shot = decodePng(await game.canvasShot());
    assert.ok(colourSpread(shot) > 20, 'the canvas shows a picture, not one flat colour');
    assert.deepEqual(game.errors, []);
    await game.close();
  });

  // The page draws through WebGL by default, or with the game's own CPU rasteriser, the
  // desktop headless one. WebGL rounds edges and gradients its own way; the CPU drawing is the
  // same code and differs only where the browser's SVG and font libraries do.
  for (const { drawing, label, maxMean, maxOff } of [
    // Measured here: WebGL 0.95 mean, 0.86 % of pixels off; CPU 0.38 and 0.33 %.
    { drawing: undefined, label: 'WebGL', maxMean: 3, maxOff: 0.02 },
    { drawing: 'cpu', label: 'CPU', maxMean: 1.5, maxOff: 0.01 },
  ]) {
    test(`drawn by ${label}, it matches the native headless frame`, async () => {
      const game = await openGame(env.browser, env.server.url, { reset: true, seed: 1, frames: FRAMES, step: 'fixed', drawing });
      await game.waitForLine(new RegExp(`Glassful: stopped at frame ${FRAMES}\\b`), 60_000);
      const dir = tempDir('start-screen');
      const browserFile = path.join(dir, `browser-${label}.png`);
      await game.canvasShot(browserFile);
      const nativeFile = await nativeScreenshot(['--reset', '--seed', '1'], FRAMES);
      const diff = compareImages(decodePng(fs.readFileSync(browserFile)), decodePng(fs.readFileSync(nativeFile)));
      console.log(`start screen, frame ${FRAMES}, browser (${label}) against native: mean difference ` +
        `${diff.meanDiff.toFixed(2)} of 255, ${(diff.offShare * 100).toFixed(2)} % of pixels off by more than 48 ` +
        `(${browserFile}, ${nativeFile})`);
      assert.ok(diff.meanDiff <= maxMean, `mean difference ${diff.meanDiff}`);
      assert.ok(diff.offShare <= maxOff, `pixels off ${diff.offShare}`);
      assert.deepEqual(game.errors, []);
      await game.close();
    });
  }
});
