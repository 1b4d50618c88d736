// The browser build on a phone in headless Chromium: the intro's first
// frame, touches through to level 1, a won level kept across a reload, the
// portrait picture, and a hidden page pausing the game.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import * as h from './harness.mjs';

let session;
before(async () => {
  session = await h.start();
});
after(async () => {
  await session?.stop();
});

// The intro's "next" button shows after 13 s of story.
const kIntroNext = [476.5, 252.5];
const kLevelOne = [213.5, 439.5];
// In the scene dump, level 2's button in its open colours (a locked one is grey).
const kLevelTwoOpen = /"image":"968\.png".*"x":336\.50,"y":439\.50/;

describe('phone', () => {
  test('the intro draws its first frame', async () => {
    const page = await h.openGame(session);
    await h.waitForEvent(page, /^\d+ screen 0$/);
    assert.ok((await h.colourCount(page)) > 20, 'the canvas shows a picture');
    await h.screenshot(page, 'phone-intro.png');
    await page.close();
  });

  test('taps go through the intro and level select into level 1', async () => {
    const page = await h.openGame(session);
    await h.waitForEvent(page, /^\d+ screen 0$/);
    // Wait for the intro's story to reach its button, in game time.
    await page.waitForFunction(() => Module._rookwarden_web_game_time() > 13.5, null, {
      timeout: 120000,
      polling: 100,
    });
    const seen = (await h.events(page)).length;
    await h.tap(page, ...kIntroNext);
    await h.waitForEvent(page, /^\d+ screen 0$/, { from: seen });
    await page.waitForTimeout(1000);  // the screen slides in
    await h.screenshot(page, 'phone-level-select.png');
    await h.tap(page, ...kLevelOne);
    await h.waitForEvent(page, /^\d+ screen 1$/, { from: seen });
    await page.waitForTimeout(1500);
    await h.screenshot(page, 'phone-level1.png');
    const lines = await h.events(page);
    assert.ok(!lines.some((l) => /error|warn/i.test(l)), lines.join('\n'));
    await page.close();
  });

  test('a won level is kept: after a reload level 2 is open', async () => {
    const page = await h.openGame(session, '?fast=4&progress=stored&script=solutions/level01.txt');
    await h.waitForEvent(page, /^\d+ outcome win 1$/, { timeout: 180000 });
    await h.waitForEvent(page, /^\d+ store \S+ \d+$/);
    await page.waitForFunction(() => rookwarden.stored > 0, null, { timeout: 20000 });
    assert.equal(await h.waitForExit(page), 0);

    // A new page, as after closing the tab: progress comes back from storage.
    await page.goto('about:blank');
    const again = await h.openGame(session, h.inlineScript(['level 0', 'wait 1', 'dump', 'quit']) + '&progress=stored', {
      page,
    });
    assert.equal(await h.waitForExit(again), 0);
    const stored = await again.evaluate(() =>
      new TextDecoder().decode(FS.readFile('/data/rookwarden/settings.ini')),
    );
    assert.match(stored, /=\s*[1-9]/, stored);
    const dump = (await h.events(again)).join('\n');
    assert.match(dump, kLevelTwoOpen, dump);
    await again.close();
  });

  test('a phone held upright shows the turn picture', async () => {
    const page = await session.context.newPage();
    await page.setViewportSize({ width: h.phone.height, height: h.phone.width });
    await h.openGame(session, '', { page });
    const shown = await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
    assert.equal(shown, 'flex');
    await h.screenshot(page, 'phone-portrait.png');
    await page.setViewportSize({ width: h.phone.width, height: h.phone.height });
    const hidden = await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
    assert.equal(hidden, 'none');
    await page.close();
  });

  test('a hidden page pauses the game; a pending cue waits for it to come back', async () => {
    const page = await h.openGame(session);
    await h.waitForEvent(page, /^\d+ screen 0$/);
    await h.setHidden(page, true);
    await h.waitForEvent(page, /^\d+ background$/);
    const pausedAt = await h.gameTime(page);
    // The boss's line is due 3.5 s into the intro.
    assert.ok(pausedAt < 3.5, `paused at ${pausedAt} s`);
    await page.waitForTimeout(4000);
    assert.equal(await h.gameTime(page), pausedAt, 'no game time passes while hidden');
    assert.ok(!(await h.events(page)).some((l) => /effect bossxiao1/.test(l)), 'the cue waits');

    const shownFrom = (await h.events(page)).length;
    await h.setHidden(page, false);
    await h.waitForEvent(page, /^\d+ foreground$/, { from: shownFrom });
    await h.waitForEvent(page, /^\d+ effect bossxiao1\.mp3$/, { from: shownFrom, timeout: 60000 });
    assert.ok((await h.gameTime(page)) > pausedAt);
    await page.close();
  });
});
