// A new release reaches those who already have the page: served as web
// servers serve files (dated days back, so that the browser's HTTP cache
// takes them as fresh), the new worker keeps the new page, the page says
// once that a new version is ready, and the next load shows it. Two copies
// of the page in two folders of one site keep each its own files.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  angle, assertClean, axeViolations, browserForTheFile, openPage, press, ready, spacing,
} from './harness.mjs';
import { releaseOf, servedFolder } from './builds.mjs';
import { serve } from './server.mjs';

const session = browserForTheFile();

async function controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

const noticeShown = (page) => page.$eval('#Update', (notice) => !notice.hidden);

for (const [from, versionNamedCache] of [['a release', false],
  ['a release whose cache was named by its version alone', true]]) {
  test(`an update from ${from} with old file dates: the notice once, then the new page`, async () => {
    const root = mkdtempSync(join(tmpdir(), 'stvor-update-'));
    const server = await serve(root);
    const context = await session.browser.newContext({ locale: 'ru-RU', serviceWorkers: 'allow' });
    try {
      servedFolder(join(root, 'a'), { release: 'one', daysOld: 10, versionNamedCache });
      const url = `${server.origin}/a/stvor.html`;
      const page = await openPage(context, url);
      await controlled(page);
      assert.equal(await releaseOf(page), 'Stvor one');
      assert.equal(await noticeShown(page), false, 'no notice on the first visit');
      // Typed figures survive the update's reload.
      await page.fill(`#${spacing.inputs[0].control}`, '31');

      // The release replaced on the server, its files also dated in the past.
      servedFolder(join(root, 'a'), { release: 'two', daysOld: 5 });
      await page.reload();
      await ready(page);
      // The old worker still serves the old page, while the new one installs.
      assert.equal(await releaseOf(page), 'Stvor one');
      await page.waitForSelector('#Update:not([hidden])');
      assert.match(await page.textContent('#Update'), /новая версия/);
      // Said to a reader too, through the page's live region.
      assert.match(await page.textContent('#Announce'), /новая версия/);
      // The window's style: its face and its raised buttons.
      const look = await page.$eval('#UpdateReload', (button) => [button.tagName,
        getComputedStyle(button).backgroundColor, getComputedStyle(button).borderTopStyle]);
      assert.deepEqual(look, ['BUTTON', 'rgb(212, 208, 200)', 'solid']);
      assert.deepEqual(await axeViolations(page), [], 'with the notice shown');

      await Promise.all([page.waitForEvent('load'), page.click('#UpdateReload')]);
      await ready(page);
      assert.equal(await releaseOf(page), 'Stvor two', 'the new page on the next load');
      assert.equal(await noticeShown(page), false, 'said once');
      assert.equal(await page.inputValue(`#${spacing.inputs[0].control}`), '31');
      // And it stays: a restart of the page, a visit in another tab.
      const again = await openPage(context, url);
      assert.equal(await releaseOf(again), 'Stvor two');
      assert.equal(await noticeShown(again), false);
      // Only this folder's newest cache is left.
      const names = await again.evaluate(() => caches.keys());
      assert.equal(names.length, 1, names.join(', '));
      assertClean(page, server.origin);
    } finally {
      await context.close();
      await server.close();
      rmSync(root, { recursive: true, force: true });
    }
  });
}

test('two folders of one site, two releases: each works offline', async () => {
  const root = mkdtempSync(join(tmpdir(), 'stvor-scopes-'));
  servedFolder(join(root, 'a'), { release: 'one' });
  servedFolder(join(root, 'b'), { release: 'two' });
  const server = await serve(root);
  const context = await session.browser.newContext({ locale: 'ru-RU', serviceWorkers: 'allow' });
  try {
    const a = await openPage(context, `${server.origin}/a/stvor.html`);
    await controlled(a);
    const b = await openPage(context, `${server.origin}/b/stvor.html`);
    await controlled(b);
    // b's worker has activated after a's: it must have left a's cache alone.
    const names = await b.evaluate(() => caches.keys());
    assert.equal(names.length, 2, names.join(', '));
    await server.close();
    await context.setOffline(true);
    for (const [page, release] of [[a, 'Stvor one'], [b, 'Stvor two']]) {
      await page.reload();
      await ready(page);
      assert.equal(await releaseOf(page), release);
      assert.equal(await press(page, spacing), '10,6');
      assert.equal(await press(page, angle), '0,2');
      assertClean(page, server.origin);
    }
  } finally {
    await context.close();
    await server.close();
    rmSync(root, { recursive: true, force: true });
  }
});
