// Served over http on 127.0.0.1: the page offers its manifest and service
// worker, and once visited reloads and calculates with no network and no
// server at all.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { dirname, extname, join, normalize } from 'node:path';
import { assertClean, browserForTheFile, openPage, pagePath } from './harness.mjs';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A static server of the page's folder, nothing more.
function serve(root) {
  const served = [];
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    served.push(path);
    try {
      const body = await readFile(join(root, path));
      response.writeHead(200, { 'Content-Type': kTypes[extname(path)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, served })));
}

const session = browserForTheFile();

test('installable over http, and reloaded offline with the server gone', async () => {
  const { server, served } = await serve(dirname(pagePath()));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const context = await session.browser.newContext({ locale: 'ru-RU', serviceWorkers: 'allow' });
  try {
    const page = await openPage(context, `${origin}/stvor.html`);
    // The worker has taken the page over and kept its files.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
      { timeout: 10000 });
    // The page itself may fetch nothing (its policy); the test may.
    const href = await page.$eval('link[rel="manifest"]', (link) => link.href);
    const manifest = await (await fetch(href)).json();
    assert.equal(manifest.start_url, 'stvor.html');
    assert.equal(manifest.display, 'standalone');
    assert.ok(manifest.icons.some((icon) => icon.sizes === '256x256'), 'an icon of 256 px');
    for (const icon of manifest.icons) assert.ok(served.includes(`/${icon.src}`), icon.src);
    assert.ok(served.includes('/sw.js'));
    // Chromium's own judgement of whether the page can be installed; a test's
    // browser context is a private one, which is never offered installing.
    const session = await context.newCDPSession(page);
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);

    await new Promise((resolve) => server.close(resolve));
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    await page.click('#Button1');
    assert.equal(await page.inputValue('#Edit8'), '10,6');
    await page.click('#Button2');
    assert.equal(await page.textContent('#Label11'), '0,2');
    assertClean(page, origin);
  } finally {
    server.close();
    await context.close();
  }
});

test('opened from a file, the page asks for nothing and offers no worker', async () => {
  const context = await session.browser.newContext({ locale: 'ru-RU' });
  const page = await openPage(context);
  assert.equal(await page.$('link[rel="manifest"]'), null);
  assert.equal(await page.evaluate(() => navigator.serviceWorker === undefined ||
    navigator.serviceWorker.controller === null), true);
  await page.click('#Button1');
  assert.equal(await page.inputValue('#Edit8'), '10,6');
  assertClean(page);
  await context.close();
});
