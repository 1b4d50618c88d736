// Measures the browser build on the test phone in headless Chromium: the
// download, how soon the intro's first frame shows, and steady play (frame
// rate, the main thread's time per frame and its wait for the browser's
// rasteriser while level 1 is replayed at real speed), with the canvas the
// page picks for this browser and with the one a phone with a GPU gets, and
// an empty canvas of each size for what the browser manages alone. Prints
// the figures; checks nothing.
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

// What the page waits for the browser's rasteriser each frame: with no GPU
// the browser reads every frame of the canvas back for its software
// compositor, and that read waits until the frame's WebGL drawing is done.
async function traced(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  const events = [];
  cdp.on('Tracing.dataCollected', (d) => events.push(...d.value));
  const complete = new Promise((done) => cdp.once('Tracing.tracingComplete', done));
  await cdp.send('Tracing.start', { categories: 'gpu,cc', transferMode: 'ReportEvents' });
  await page.waitForTimeout(seconds * 1000);
  await cdp.send('Tracing.end');
  await complete;
  await cdp.detach();
  const waits = events.filter((e) => e.name === 'GLES2::ReadPixels' && e.ph === 'X').map((e) => e.dur / 1000);
  waits.sort((a, b) => a - b);
  return waits.length ? `rasteriser wait per frame median ${pct(waits, 50).toFixed(1)} ms` : 'no readback (GPU compositing)';
}

// A GPU phone's canvas: the page is not told that the rasteriser is a CPU one.
function hideRenderer() {
  const get = WebGLRenderingContext.prototype.getExtension;
  WebGLRenderingContext.prototype.getExtension = function (name) {
    return name === 'WEBGL_debug_renderer_info' ? null : get.call(this, name);
  };
}

async function steadyPlay(session, label, { asGpu = false } = {}) {
  const page = await session.context.newPage();
  if (asGpu) await page.addInitScript(hideRenderer);
  await h.openGame(session, '?script=solutions/level01.txt', { page });
  await page.waitForTimeout(3000); // past the screen's build and first uploads
  await page.evaluate(() => (window.rookwardenFrames.length = 0));
  await page.waitForTimeout(10000);
  const frames = await page.evaluate(() => window.rookwardenFrames);
  const wait = await traced(page, 3);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  await page.close();
  const cpu = frames.map(([, ms]) => ms).sort((a, b) => a - b);
  const span = (frames.at(-1)[0] - frames[0][0]) / 1000;
  console.log(
    `steady play, ${label} (canvas ${canvas.join(' x ')}): ${((frames.length - 1) / span).toFixed(1)} frames/s over ${span.toFixed(1)} s`,
  );
  console.log(
    `  frame CPU (main thread): median ${pct(cpu, 50).toFixed(2)} ms, p99 ${pct(cpu, 99).toFixed(2)} ms, max ${cpu.at(-1).toFixed(2)} ms; ${wait}`,
  );
  return canvas;
}

// The browser alone: a WebGL canvas of the game's size, laid out as the
// game's, cleared in a new colour every refresh.
async function emptyCanvas(session, [width, height]) {
  const page = await session.context.newPage();
  await page.setContent(`<!doctype html>
<style>html, body { margin: 0; height: 100%; overflow: hidden }
canvas { position: fixed; inset: 0; width: 100vw; height: 100vh; display: block }</style>
<canvas width="${width}" height="${height}"></canvas>
<script>
  const gl = document.querySelector('canvas').getContext('webgl', { alpha: false, antialias: false });
  window.times = [];
  requestAnimationFrame(function frame(t) {
    gl.clearColor((times.length % 60) / 60, 0.3, 0.4, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    times.push(t);
    requestAnimationFrame(frame);
  });
</script>`);
  await page.waitForTimeout(2000);
  await page.evaluate(() => (window.times.length = 0));
  await page.waitForTimeout(5000);
  const times = await page.evaluate(() => window.times);
  const wait = await traced(page, 3);
  await page.close();
  const rate = (times.length - 1) / ((times.at(-1) - times[0]) / 1000);
  console.log(`empty WebGL canvas ${width} x ${height}, cleared each refresh: ${rate.toFixed(1)} frames/s; ${wait}`);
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
  const phone = `phone ${h.phone.width} x ${h.phone.height} at ${h.phone.deviceScaleFactor}x`;
  const renderer = await (async () => {
    const page = await session.context.newPage();
    await page.setContent('<canvas></canvas>');
    const name = await page.evaluate(() => {
      const gl = document.querySelector('canvas').getContext('webgl');
      const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
    });
    await page.close();
    return name;
  })();
  console.log(`WebGL renderer: ${renderer}`);
  const own = await steadyPlay(session, `${phone}, the page's own canvas`);
  const gpu = await steadyPlay(session, `${phone}, a GPU phone's canvas`, { asGpu: true });
  await emptyCanvas(session, own);
  await emptyCanvas(session, gpu);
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
