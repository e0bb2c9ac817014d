// Plays the first run in headless Chromium and lays its screens side by side in one picture:
//   node tests/web/strip.mjs [OUT.png]      (default docs/browser-flow.png)
// start screen, drink choice, loading, game screen, three pieces, tipped to pour, back.
import fs from 'node:fs';
import path from 'node:path';
import { DIST, REPO } from './lib/fixture.mjs';
import { launch } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
import { openGame } from './lib/game.mjs';
import { decodePng, encodePng, shrink, strip } from './lib/png.mjs';

const out = path.resolve(process.argv[2] ?? path.join(REPO, 'docs/browser-flow.png'));
const SHRINK = 4;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Each moment: when it has come (on the screen the view names), and how long after to take it.
const MOMENTS = [
  { name: 'start', ready: (v) => v.screen === 'start' && !v.texts.includes('OK'), settle: 600 },
  { name: 'choice', ready: (v) => v.screen === 'choice', settle: 600 },
  { name: 'loading', ready: (v) => v.screen === 'loading', settle: 900 },
  { name: 'game', ready: (v) => v.screen === 'game', settle: 800 },
  { name: 'pieces', ready: (v) => v.glass?.fruitCount === 3, settle: 900 },
  { name: 'tilt', ready: (v) => v.glass && v.glass.full < 0.7, settle: 0 },
  { name: 'back', ready: (v) => v.screen === 'start' && v.glass === undefined, settle: 800 },
];

const server = await serve(DIST);
const { browser, close } = await launch();
try {
  const game = await openGame(browser, server.url, { reset: true, script: 'first-run.txt' });
  const shots = [];
  for (const m of MOMENTS) {
    await game.waitForView(m.ready, { what: m.name, timeout: 30_000 });
    await sleep(m.settle);
    shots.push(shrink(decodePng(await game.canvasShot()), SHRINK));
    console.log(`${m.name}: taken`);
  }
  const png = encodePng(strip(shots, { gap: 6 }));
  fs.mkdirSync(path.dirname(out), { recursive: true });
  fs.writeFileSync(out, png);
  console.log(`${out}: ${shots.length} screens, ${(png.length / 1024).toFixed(0)} KiB`);
} finally {
  await close();
  await server.stop();
}
