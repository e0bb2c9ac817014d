// Once loaded, the game starts without its server: the service worker keeps the build.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { useBrowser } from '../lib/fixture.mjs';
import { openGame } from '../lib/game.mjs';

describe('offline start', () => {
  const env = useBrowser();

  test('a reload with the server stopped still starts the game', async () => {
    const game = await openGame(env.browser, env.server.url, {});
    await game.firstFrame();
    await game.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      // The first load is not controlled yet; the worker claims the page once it is active.
      if (!navigator.serviceWorker.controller) {
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      }
    });
    const served = env.server.requests.length;
    await env.server.stop();
    env.server.stop = async () => {};

    game.seen.lines.length = 0;
    game.seen.errors.length = 0;
    await game.page.reload({ waitUntil: 'load' });
    await game.tapToStart();
    await game.firstFrame();
    await game.waitForView((v) => v.screen === 'start', { what: 'the start screen offline' });
    assert.equal(env.server.requests.length, served, 'nothing reached the stopped server');
    assert.deepEqual(game.errors, []);
    await game.close();
  });
});
