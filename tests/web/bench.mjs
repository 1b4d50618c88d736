// Measures the browser build on the test phone in headless Chromium: the
// download, how soon the intro's first frame shows, and steady play (frame
// rate and the main thread's time per frame while level 1 is replayed at
// real speed). Prints the figures; checks nothing.
//   node bench.mjs        (after scripts/build-web)
import { statSync } from 'node:fs';
import { join } from 'node:path';

import * as h from './harness.mjs';

const mib = (n) => (n / 1048576).toFixed(2) + ' MiB';
const pct = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];

const files = ['rookwarden.wasm', 'rookwarden.js', 'rookwarden.data', 'index.html'];
let total = 0;
for (const f of files) {
  const size = statSync(join(h.pageFolder, f)).size;
  total += size;
  console.log(`download ${f}: ${mib(size)}`);
}
console.log(`download total: ${mib(total)}`);

// Every display refresh, timed: how long the page's frame work took.
function timeFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  window.rookwardenFrames = [];
  window.requestAnimationFrame = (callback) =>
    raf((t) => {
      const start = performance.now();
      callback(t);
      window.rookwardenFrames.push([start, performance.now() - start]);
    });
}

async function steadyPlay(session, label) {
  const page = await h.openGame(session, '?script=solutions/level01.txt');
  await page.waitForTimeout(3000); // past the screen's build and first uploads
  await page.evaluate(() => (window.rookwardenFrames.length = 0));
  await page.waitForTimeout(10000);
  const frames = await page.evaluate(() => window.rookwardenFrames);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  await page.close();
  const cpu = frames.map(([, ms]) => ms).sort((a, b) => a - b);
  const span = (frames.at(-1)[0] - frames[0][0]) / 1000;
  console.log(
    `steady play, ${label} (canvas ${canvas.join(' x ')}): ${((frames.length - 1) / span).toFixed(1)} frames/s over ${span.toFixed(1)} s`,
  );
  console.log(
    `  frame CPU (main thread): median ${pct(cpu, 50).toFixed(2)} ms, p99 ${pct(cpu, 99).toFixed(2)} ms, max ${cpu.at(-1).toFixed(2)} ms`,
  );
}

const session = await h.start();
try {
  await session.context.addInitScript(timeFrames);
  const firsts = [];
  for (let run = 0; run < 3; ++run) {
    const page = await h.openGame(session);
    firsts.push(await page.evaluate(() => rookwarden.firstFrameAt));
    await page.close();
  }
  console.log(`first intro frame after load: ${firsts.map((t) => (t / 1000).toFixed(2) + ' s').join(', ')}`);
  await steadyPlay(session, `phone ${h.phone.width} x ${h.phone.height} at ${h.phone.deviceScaleFactor}x`);
} finally {
  await session.stop();
}

// The same phone at one pixel per point: how much of the time is the
// browser's own drawing.
const plain = await h.start({ ...h.phone, deviceScaleFactor: 1 });
try {
  await plain.context.addInitScript(timeFrames);
  await steadyPlay(plain, `phone ${h.phone.width} x ${h.phone.height} at 1x`);
} finally {
  await plain.stop();
}
