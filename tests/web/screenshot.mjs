// Screenshots of the page in headless Chromium, as a person would see it: at
// the window's size and on a phone (360 x 740), in Russian.
//   node tests/web/screenshot.mjs STVOR_HTML OUT_PREFIX
// writes OUT_PREFIX-window.png and OUT_PREFIX-phone.png and prints their paths.
import { pathToFileURL } from 'node:url';
import { launch } from './harness.mjs';

const [page, prefix] = process.argv.slice(2);
if (!page || !prefix) {
  console.error('usage: screenshot.mjs STVOR_HTML OUT_PREFIX');
  process.exit(2);
}
const browser = await launch();
try {
  for (const [name, viewport, mobile] of [['window', { width: 423, height: 343 }, false],
    ['phone', { width: 360, height: 740 }, true]]) {
    const context = await browser.newContext({ locale: 'ru-RU', viewport, isMobile: mobile,
      hasTouch: mobile, deviceScaleFactor: 1 });
    const tab = await context.newPage();
    await tab.goto(pathToFileURL(page).href);
    await tab.waitForSelector('html[data-ready]');
    const path = `${prefix}-${name}.png`;
    await tab.screenshot({ path, fullPage: true });
    console.log(path);
    await context.close();
  }
} finally {
  await browser.close();
}
