// Plays the first run in headless Chromium and lays its screens side by side in one picture:
//   node tests/web/strip.mjs [OUT.png]      (default docs/browser-flow.png)
// start screen, drink choice, loading, game screen, three pieces, tipped to pour, back.
// The drawing is the browser's own; each screen is shrunk to a quarter.
import fs from 'node:fs';
import path from 'node:path';
import { DIST, REPO } from './lib/fixture.mjs';
import { launch } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
import { openGame } from './lib/game.mjs';
import { decodePng, encodePng, shrink, strip } from './lib/png.mjs';

const out = path.resolve(process.argv[2] ?? path.join(REPO, 'docs/browser-flow.png'));
const SHRINK = 4;
// Each moment of first-run.txt, as the frame it is taken at: every run steps exactly 1/60 s a
// frame and stops there, so the strip shows the same frames each time.
const MOMENTS = [
  { name: 'start', seconds: 1.2 },
  { name: 'choice', seconds: 2.2 },
  { name: 'loading', seconds: 3.5 },
  { name: 'game', seconds: 5.8 },
  { name: 'pieces', seconds: 8.0 },
  { name: 'tilt', seconds: 11.0 },
  { name: 'back', seconds: 21.5 },
];

const server = await serve(DIST);
const { browser, close } = await launch();
try {
  const shots = [];
  for (const m of MOMENTS) {
    const frames = Math.round(m.seconds * 60);
    const game = await openGame(browser, server.url, { reset: true, script: 'first-run.txt', step: 'fixed', frames });
    await game.waitForLine(new RegExp(`Glassful: stopped at frame ${frames}\\b`), 60_000);
    shots.push(shrink(decodePng(await game.canvasShot()), SHRINK));
    await game.close();
    console.log(`${m.name}: frame ${frames}`);
  }
  const png = encodePng(strip(shots, { gap: 6 }));
  fs.mkdirSync(path.dirname(out), { recursive: true });
  fs.writeFileSync(out, png);
  console.log(`${out}: ${shots.length} screens, ${(png.length / 1024).toFixed(0)} KiB`);
} finally {
  await close();
  await server.stop();
}
