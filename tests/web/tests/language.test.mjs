// The language comes from the URL's flag (and else the browser's): Russian texts with ?lang=ru.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { useBrowser } from '../lib/fixture.mjs';
import { openGame } from '../lib/game.mjs';

const CYRILLIC = /[\u0400-\u04ff]/;

describe('language', () => {
  const env = useBrowser();

  for (const { lang, russian, play } of [
    { lang: 'ru', russian: true, play: 'Играть' },
    { lang: 'en', russian: false, play: 'Play' },
  ]) {
    test(`?lang=${lang} shows ${russian ? 'Russian' : 'English'} texts`, async () => {
      const game = await openGame(env.browser, env.server.url, { lang, reset: true });
      const view = await game.waitForView((v) => v.screen === 'start', { what: 'the start screen' });
      const cyrillic = view.texts.filter((t) => CYRILLIC.test(t));
      if (russian) assert.ok(cyrillic.length >= 3, `Russian texts on show: ${view.texts}`);
      else assert.deepEqual(cyrillic, []);
      assert.ok(view.texts.includes(play), `the play button says ${play}: ${view.texts}`);
      assert.deepEqual(game.errors, []);
      await game.close();
    });
  }
});
