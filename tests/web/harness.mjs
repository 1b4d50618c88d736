// Plays the browser build in Debian's Chromium as a phone would: serves
// build-web/, starts the browser headless with a fresh profile, and offers
// the few things the tests do (load the page, wait for game events, touch
// the screen at design points, hide and show the page).
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { serve } from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '../..');
export const pageFolder = process.env.ROOKWARDEN_WEB_OUT || join(root, 'build-web');
export const shotFolder = process.env.ROOKWARDEN_WEB_SHOTS || join(pageFolder, 'shots');
// The desktop build beside the page (scripts/build-web makes both), for
// tests that compare the two.
export const desktopExe = join(process.env.ROOKWARDEN_BUILD || join(root, 'build'), 'bin/rookwarden');

// The game's design area and the phone the tests hold.
const design = { width: 960, height: 640 };
export const phone = { width: 844, height: 390, deviceScaleFactor: 3 };

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH: install the chromium package');
}

// `screen` changes the phone (a replay that only checks the physics needs no
// sharp picture).
export async function start(screen = phone) {
  const server = await serve(pageFolder);
  const profile = mkdtempSync(join(tmpdir(), 'rookwarden-chromium-'));
  // Without these the browser keeps calling out to a network that is not
  // there; the sandbox needs a user other than root.
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--autoplay-policy=user-gesture-required',
  ];
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: findChromium(),
      headless: true,
      args,
      chromiumSandbox: process.getuid?.() !== 0,
      viewport: { width: screen.width, height: screen.height },
      deviceScaleFactor: screen.deviceScaleFactor,
      hasTouch: true,
      isMobile: true,
    });
  } catch (e) {
    // A browser that cannot start must fail the tests, not leave the page
    // server holding the test process open for ever.
    await new Promise((done) => server.close(done));
    rmSync(profile, { recursive: true, force: true });
    throw e;
  }
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    context,
    base,
    async stop() {
      await context.close();
      await new Promise((done) => server.close(done));
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page (with `query`, e.g. "?script=...") and waits for its first frame.
export async function openGame(session, query = '', { page, timeout = 30000 } = {}) {
  page = page || (await session.context.newPage());
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(session.base + query);
  await page.waitForFunction(() => window.rookwarden && rookwarden.firstFrameAt !== null, null, {
    timeout,
  });
  return page;
}

// A script given in the address itself.
export function inlineScript(lines) {
  return '?script=' + encodeURIComponent('data:text/plain,' + lines.join('\n') + '\n');
}

export const events = (page) => page.evaluate(() => rookwarden.events.slice());

// Waits until the game has printed a line matching `pattern` (after the
// first `from` lines); returns its index.
export async function waitForEvent(page, pattern, { from = 0, timeout = 60000 } = {}) {
  const handle = await page.waitForFunction(
    ([source, flags, start]) => {
      const re = new RegExp(source, flags);
      const i = rookwarden.events.findIndex((line, n) => n >= start && re.test(line));
      return i >= 0 ? i + 1 : 0;
    },
    [pattern.source, pattern.flags, from],
    { timeout, polling: 50 },
  );
  return (await handle.jsonValue()) - 1;
}

export async function waitForExit(page, timeout = 120000) {
  // Wrapped: a status of 0 is a finished wait too.
  const handle = await page.waitForFunction(
    () => rookwarden.exitStatus !== null && { status: rookwarden.exitStatus },
    null,
    { timeout, polling: 100 },
  );
  return (await handle.jsonValue()).status;
}

// Where a design point (origin bottom-left) is on the page, under the game's
// own fitting: the whole design area with borders, or stretched on a screen
// more than twice as wide as it is high.
export async function designToPage(page, x, y) {
  const size = await page.evaluate(() => [innerWidth, innerHeight]);
  const [w, h] = size;
  if (w > 2 * h) return [(x * w) / design.width, ((design.height - y) * h) / design.height];
  const s = Math.min(w / design.width, h / design.height);
  return [(w - design.width * s) / 2 + x * s, (h - design.height * s) / 2 + (design.height - y) * s];
}

// A finger on the glass: touchstart and touchend, no mouse.
export async function tap(page, x, y) {
  const [px, py] = await designToPage(page, x, y);
  await page.touchscreen.tap(px, py);
}

// The browser's own visibility, as a phone switching apps would change it.
export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true,
      get: () => (h ? 'hidden' : 'visible'),
    });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

export async function screenshot(page, name) {
  mkdirSync(shotFolder, { recursive: true });
  const path = join(shotFolder, name);
  await page.screenshot({ path });
  return path;
}

// How many different colours a screenshot of the page holds (a blank or
// single-colour canvas has one or two).
export async function colourCount(page) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, png);
}

export const gameTime = (page) => page.evaluate(() => Module._rookwarden_web_game_time());
