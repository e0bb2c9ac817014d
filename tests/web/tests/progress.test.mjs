// Progress kept in the browser's storage: a drink bought with coins is still open after a reload,
// and a second tab of the game writes nothing over the first one's progress.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shippedScript, useBrowser } from '../lib/fixture.mjs';
import { openGame } from '../lib/game.mjs';

// priced-drink.txt watches an advertisement for 50 coins and buys the milk (30): 20 are left,
// and by 14 s the milk's glass is opening. Its back keys from 18.5 s on (the second quits the
// game) are left out: the test reloads the page itself.
async function buyMilk(env, context) {
  const game = await openGame(env.browser, env.server.url, { reset: true, seed: 3, 'script-text': shippedScript('priced-drink.txt', { before: 18.5 }) }, { context });
  await game.waitForView((v) => v.screen === 'choice' && v.popup, { what: 'the offer for the milk' });
  const bought = await game.waitForView((v) => v.screen === 'game' && v.choose === 3, { what: 'the milk bought and open', timeout: 30_000 });
  assert.equal(bought.coin, 20, 'the milk cost 30 of the 50 coins');
  return game;
}

// The store's own keys: the coins, and the milk's lock (1 locked, 0 bought; README's economy).
async function storedMilk(game) {
  return game.page.evaluate(() => ({ coin: window.glassful.pref('coin'), milkLocked: window.glassful.hasPref('0_1_3') ? window.glassful.pref('0_1_3') : 'missing' }));
}

describe('saved progress', () => {
  const env = useBrowser();

  test('a bought drink stays open and the coins stay the same after a reload', async () => {
    const context = await env.browser.createBrowserContext();
    const game = await buyMilk(env, context);

    await game.reopen(env.server.url, {});
    const start = await game.waitForView((v) => v.screen === 'start', { what: 'the start screen after the reload' });
    assert.equal(start.coin, 20);
    assert.deepEqual(await storedMilk(game), { coin: 20, milkLocked: 0 }, 'the store after the reload');

    // priced-drink-again.txt taps the milk: it opens straight away, with no offer.
    await game.reopen(env.server.url, { script: 'priced-drink-again.txt' });
    await game.waitForView((v) => v.screen === 'choice', { what: 'the choice screen' });
    const milk = await game.waitForView((v) => v.screen === 'game' || v.popup, { what: 'the milk or an offer', timeout: 15_000 });
    assert.equal(milk.popup, false, 'no offer for a drink already bought');
    assert.equal(milk.choose, 3);
    assert.equal(milk.coin, 20);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('a second tab says the game is open elsewhere and the first keeps its coins', async () => {
    const context = await env.browser.createBrowserContext();
    const first = await buyMilk(env, context);

    // The second tab opens on a store it must not touch; --reset would empty it if it could.
    const second = await openGame(env.browser, env.server.url, { reset: true }, { context, start: false });
    await second.waitForLine(/Glassful: open in another tab/, 15_000);
    const note = await second.page.$eval('#elsewhere', (e) => ({ shown: e.checkVisibility(), text: e.textContent }));
    assert.ok(note.shown, 'the message is on show');
    assert.match(note.text, /another tab/i);
    await second.close();

    // The first tab plays on; a reload of it (once the second is gone) finds its coins.
    assert.equal((await first.view()).coin, 20);
    await first.reopen(env.server.url, {});
    const start = await first.waitForView((v) => v.screen === 'start', { what: 'the start screen after the reload' });
    assert.equal(start.coin, 20, 'the second tab wrote nothing');
    assert.deepEqual(await storedMilk(first), { coin: 20, milkLocked: 0 }, 'the store after the second tab');
    assert.deepEqual(first.errors, []);
    await context.close();
  });
});
