// The camera behind the glass comes from the browser's camera (Chromium's fake device here), and
// the browser's permission answer is the game's: a refusal turns the camera switch off.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shippedScript, sleep, useBrowser } from '../lib/fixture.mjs';
import { openGame } from '../lib/game.mjs';
import { compareImages, decodePng } from '../lib/png.mjs';
import { setPermission } from '../lib/browser.mjs';

// The middle of the screen, where the glass stands.
const GLASS = { x0: 120, y0: 250, x1: 420, y1: 750 };

// camera.txt: the camera switch on, then the water; the picture starts on the game screen.
// Its quit is left out: the test reopens the page afterwards.
async function playCamera(env, setting) {
  const context = await env.browser.createBrowserContext();
  await setPermission(env.browser, { origin: env.server.url, name: 'camera', setting, context });
  const game = await openGame(env.browser, env.server.url, { reset: true, 'script-text': shippedScript('camera.txt', { before: 8.5 }) }, { context });
  const atGame = await game.waitForView((v) => v.screen === 'game', { what: 'the game screen', timeout: 20_000 });
  await sleep(1500);
  const view = await game.view();
  const shot = decodePng(await game.canvasShot());
  // The stored switch shows on the start screen of a fresh start.
  await game.reopen(env.server.url, {});
  const start = await game.waitForView((v) => v.screen === 'start', { what: 'the start screen' });
  const errors = [...game.errors];
  await context.close();
  return { atGame, view, shot, switchAfter: start.switches.camera, errors };
}

describe('camera', () => {
  const env = useBrowser();
  const runs = {};

  for (const { setting, showing, switchAfter } of [
    { setting: 'granted', showing: true, switchAfter: true },
    { setting: 'denied', showing: false, switchAfter: false },
  ]) {
    test(`permission ${setting}: picture ${showing ? 'behind the glass' : 'off'}, switch ${switchAfter ? 'on' : 'off'}`, async () => {
      const run = await playCamera(env, setting);
      runs[setting] = run;
      assert.equal(run.view.camera.shown, showing, 'camera picture object');
      assert.equal(run.view.camera.playing, showing, 'camera playing');
      assert.equal(run.switchAfter, switchAfter, 'camera switch after the run');
      assert.deepEqual(run.errors, []);
    });
  }

  test('the granted picture differs from the plain glass', (t) => {
    if (!runs.granted || !runs.denied) return t.skip('needs both runs above');
    const diff = compareImages(runs.granted.shot, runs.denied.shot, { region: GLASS });
    console.log(`glass with the fake camera against without: mean difference ${diff.meanDiff.toFixed(1)}, ` +
      `${(diff.offShare * 100).toFixed(1)} % of pixels off`);
    assert.ok(diff.meanDiff > 10, `the camera changes the glass (mean difference ${diff.meanDiff})`);
  });
});
