// Every level's winning script, replayed through the page: the browser
// build's physics (its own maths library, its own compiler) must win each
// level as the desktop build does.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';

const scripts = readdirSync(join(h.pageFolder, 'solutions'))
  .filter((name) => /^level\d\d\.txt$/.test(name))
  .sort();
// A few pages at once; each runs several game frames per display refresh.
const kPagesAtOnce = Number(process.env.ROOKWARDEN_WEB_PAGES || 3);
const kFramesPerRefresh = 6;

let session;
before(async () => {
  session = await h.start({ width: 480, height: 320, deviceScaleFactor: 1 });
});
after(async () => {
  await session?.stop();
});

async function replay(name) {
  const level = Number(name.slice(5, 7));
  const page = await h.openGame(session, `?fast=${kFramesPerRefresh}&script=solutions/${name}`);
  try {
    const status = await h.waitForExit(page, 600000);
    const lines = await h.events(page);
    const won = lines.some((l) => l.endsWith(` outcome win ${level}`));
    const errors = await page.evaluate(() => rookwarden.errors);
    return { name, status, won, tail: [...lines.slice(-6), ...errors].join('\n') };
  } finally {
    await page.close();
  }
}

test('every level wins in the browser', { timeout: 1800000 }, async () => {
  assert.ok(scripts.length > 0, 'no winning scripts in the page folder');
  const results = [];
  const queue = scripts.slice();
  await Promise.all(
    Array.from({ length: kPagesAtOnce }, async () => {
      while (queue.length) results.push(await replay(queue.shift()));
    }),
  );
  const lost = results.filter((r) => r.status !== 0 || !r.won);
  assert.deepEqual(
    lost.map((r) => `${r.name}: exit ${r.status}, won ${r.won}\n${r.tail}`),
    [],
  );
});
