// The phone's own motion sensor pours the glass and a shake refills it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { sleep, useBrowser } from '../lib/fixture.mjs';
import { openGame } from '../lib/game.mjs';

describe('tilt and shake from the motion sensor', () => {
  const env = useBrowser();

  test('tipping past the edge pours the glass empty; a shake fills it again', async () => {
    const game = await openGame(env.browser, env.server.url, { reset: true, scene: 'Main', drink: 1 }, { motion: true });
    const full = await game.waitForView((v) => v.glass?.isFull, { what: 'a full glass' });
    assert.equal(full.glass.isEmpty, false);
    const level = full.glass.full;

    // Held upright a while, nothing pours.
    await sleep(1000);
    assert.equal((await game.view()).glass.full, level, 'an upright glass keeps its drink');

    // Tipped to its side (as first-run.txt does), it pours out.
    await game.motion.tilt(-1, 0.2);
    const pouring = await game.waitForView((v) => v.glass.full < level - 0.1, { what: 'pouring', timeout: 10_000 });
    assert.equal(pouring.glass.isEmpty, false);
    await game.waitForView((v) => v.glass.isEmpty, { what: 'an empty glass', timeout: 20_000 });

    // Upright again it stays empty until shaken.
    await game.motion.tilt(0, -1);
    await sleep(1000);
    assert.equal((await game.view()).glass.isEmpty, true, 'standing up does not refill it');
    await game.motion.shake();
    const refilled = await game.waitForView((v) => v.glass.isFull, { what: 'refilled', timeout: 15_000 });
    assert.equal(refilled.glass.full, level);
    assert.deepEqual(game.errors, []);
    await game.close();
  });
});
