// Imprecise replays in the page: &jitter=SEED&trials=N plays the script as
// the desktop's --jitter SEED --trials N does, one "trial ..." line each, and
// the lines are the desktop's own.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';

const kSeed = 7;
const kTrials = 3;

let session;
before(async () => {
  session = await h.start({ width: 480, height: 320, deviceScaleFactor: 1 });
});
after(async () => {
  await session?.stop();
});

test('level 1 with three jittered trials ends as on the desktop', { timeout: 600000 }, async () => {
  assert.ok(existsSync(h.desktopExe), `no desktop build at ${h.desktopExe}`);
  const desktop = execFileSync(
    h.desktopExe,
    ['--headless', '--script', join(h.root, 'solutions/level01.txt'), '--jitter', String(kSeed),
     '--trials', String(kTrials)],
    { encoding: 'utf8' },
  )
    .split('\n')
    .filter((line) => line.startsWith('trial '));
  assert.equal(desktop.length, kTrials, desktop.join('\n'));

  const page = await h.openGame(
    session,
    `?fast=6&script=solutions/level01.txt&jitter=${kSeed}&trials=${kTrials}`,
  );
  try {
    assert.equal(await h.waitForExit(page, 500000), 0);
    const lines = (await h.events(page)).filter((line) => line.startsWith('trial '));
    // Level 1 turns nothing and fires nothing: no sine or arctangent of the
    // browser's maths library rounds its physics apart from the desktop's,
    // so the lines match to the frame.
    assert.deepEqual(lines, desktop);
  } finally {
    await page.close();
  }
});

test('a bad trial count is refused with its reason on the page', async () => {
  const page = await session.context.newPage();
  try {
    await page.goto(session.base + '?script=solutions/level01.txt&trials=many');
    assert.equal(await h.waitForExit(page, 60000), 2);
    const shown = await page.evaluate(() => document.getElementById('status').textContent);
    assert.match(shown, /--trials wants a number/);
  } finally {
    await page.close();
  }
});
