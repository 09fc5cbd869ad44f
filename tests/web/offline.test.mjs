// Served over http(s): the page offers its manifest and service worker, and
// once visited reloads and calculates with no network and no server at all,
// at its own address and at its folder's.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { angle, assertClean, launch, openPage, press, ready, spacing } from './harness.mjs';
import { servedFolder } from './builds.mjs';
import { serve } from './server.mjs';

// One browser for the file, which takes the tests' self-signed certificate
// as a real one; a worker is registered only from a trusted origin.
let browser = null;
let root = null;
before(async () => {
  browser = await launch(['--ignore-certificate-errors']);
  root = servedFolder(mkdtempSync(join(tmpdir(), 'stvor-offline-')));
});
after(async () => {
  await browser?.close();
  if (root) rmSync(root, { recursive: true, force: true });
});

async function calculates(page) {
  assert.equal(await press(page, spacing), '10,6');
  assert.equal(await press(page, angle), '0,2');
}

for (const tls of [false, true]) {
  test(`installable over ${tls ? 'https' : 'http'}, and reloaded offline with the server gone`, async () => {
    const server = await serve(root, { tls });
    const { origin, served } = server;
    const context = await browser.newContext({ locale: 'ru-RU', serviceWorkers: 'allow' });
    try {
      const page = await openPage(context, `${origin}/stvor.html`);
      // The worker has taken the page over and kept its files.
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      // The page itself may fetch nothing (its policy); the test may.
      const href = await page.$eval('link[rel="manifest"]', (link) => link.href);
      const manifest = await (await context.request.get(href, { ignoreHTTPSErrors: true })).json();
      assert.equal(manifest.start_url, 'stvor.html');
      assert.equal(manifest.display, 'standalone');
      assert.ok(manifest.icons.some((icon) => icon.sizes === '256x256'), 'an icon of 256 px');
      for (const icon of manifest.icons) assert.ok(served.includes(`/${icon.src}`), icon.src);
      assert.ok(served.includes('/sw.js'));
      // Chromium's own judgement of whether the page can be installed; a test's
      // browser context is a private one, which is never offered installing.
      const cdp = await context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);

      await server.close();
      await context.setOffline(true);
      await page.reload();
      await ready(page);
      await calculates(page);
      // The folder's own address, never visited, gives the page too.
      const folder = await openPage(context, `${origin}/`);
      assert.equal(await folder.title(), await page.title());
      await calculates(folder);
      assertClean(page, origin);
      assertClean(folder, origin);
    } finally {
      await server.close();
      await context.close();
    }
  });
}

test('opened from a file, the page asks for nothing and offers no worker', async () => {
  const context = await browser.newContext({ locale: 'ru-RU' });
  const page = await openPage(context);
  assert.equal(await page.$('link[rel="manifest"]'), null);
  assert.equal(await page.evaluate(() => navigator.serviceWorker === undefined ||
    navigator.serviceWorker.controller === null), true);
  assert.equal(await press(page, spacing), '10,6');
  assertClean(page);
  await context.close();
});
