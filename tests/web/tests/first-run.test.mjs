// A new player's first run, played by the shipped script through the URL, screen by screen.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { useBrowser } from '../lib/fixture.mjs';
import { openGame } from '../lib/game.mjs';

describe('first run through the URL', () => {
  const env = useBrowser();

  test('start screen, choice, loading, game screen, three pieces, back', async () => {
    const game = await openGame(env.browser, env.server.url, { reset: true, script: 'first-run.txt' });
    const seen = [];
    const reach = async (what, check) => {
      const view = await game.waitForView(check, { what, timeout: 20_000 });
      seen.push(what);
      return view;
    };
    await reach('start', (v) => v.screen === 'start');
    await reach('choice', (v) => v.screen === 'choice');
    await reach('loading', (v) => v.screen === 'loading');
    const atGame = await reach('game', (v) => v.screen === 'game');
    assert.equal(atGame.choose, 1, 'the cola was chosen');
    await reach('three pieces', (v) => v.glass?.fruitCount === 3);
    await reach('poured out', (v) => v.glass?.isEmpty === true);
    await reach('shaken full', (v) => v.glass?.isFull === true);
    await reach('back at the start', (v) => v.screen === 'start' && v.scenes.includes('Menu'));
    assert.deepEqual(seen, ['start', 'choice', 'loading', 'game', 'three pieces', 'poured out', 'shaken full', 'back at the start']);
    await game.waitForLine(/Glassful: quit/, 10_000);
    assert.deepEqual(game.errors, []);
    await game.close();
  });
});
