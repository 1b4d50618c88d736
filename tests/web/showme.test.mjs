// "show me" on the phone: after two losses in a row the loss dialog offers
// it, a finger starts the demo, the demo wins without storing anything, and
// the next finger ends it and gives the level back.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';

// Level 1 cannot be lost; level 2's gunman shoots a hero who walks into his
// sight too early.
const kLose = readFileSync(join(h.root, 'tests/game/lose/level02-shot.txt'), 'utf8')
  .split('\n')
  .filter((line) => line.trim() && !line.startsWith('#'));
const kShowMe = [560, 259];
const kAnywhere = [480, 320];
const kShowMeOffered = /"text":"show me".*"opacity":255,"visible":true/;

let session;
before(async () => {
  session = await h.start();
});
after(async () => {
  await session?.stop();
});

const count = (lines, pattern) => lines.filter((l) => pattern.test(l)).length;

test('two losses offer show me; it plays the win in place, stores nothing, a tap ends it', {
  timeout: 600000,
}, async () => {
  // The script loses twice and looks at the dialog, then waits while the
  // fingers below do the rest.
  const script = ['level 2', 'wait 0.7', ...kLose, ...kLose, 'wait 2.5', 'dump', 'wait 600'];
  const page = await h.openGame(session, '?fast=2&' + h.inlineScript(script).slice(1));
  try {
    const dumped = await h.waitForEvent(page, /"text":"show me"/, { timeout: 300000 });
    let lines = await h.events(page);
    assert.equal(count(lines, /^\d+ outcome lose 2$/), 2, 'two losses');
    assert.match(lines[dumped], kShowMeOffered);
    await h.screenshot(page, 'phone-show-me-offered.png');

    const before = lines.length;
    await h.tap(page, ...kShowMe);
    await h.waitForEvent(page, /^\d+ screen 2$/, { from: before });
    await page.waitForTimeout(1500);
    await h.screenshot(page, 'phone-demo.png');
    await h.waitForEvent(page, /^\d+ outcome win 2$/, { from: before, timeout: 300000 });

    const won = (await h.events(page)).length;
    await h.tap(page, ...kAnywhere);
    await h.waitForEvent(page, /^\d+ screen 2$/, { from: won });
    lines = await h.events(page);
    assert.ok(!lines.some((l) => /^\d+ store /.test(l)), 'the demo stored progress');
    const errors = await page.evaluate(() => rookwarden.errors);
    assert.ok(!errors.some((l) => /demo/.test(l)), errors.join('\n'));
  } finally {
    await page.close();
  }
});
