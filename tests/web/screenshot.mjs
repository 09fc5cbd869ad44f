// Screenshots of the page in headless Chromium, as a person would see it, in
// Russian, after both calculations: at the window's size, on a phone
// (360 x 740), on a tablet (768 x 1024), on a desktop (1024 x 900) and in the
// night palette; each with the track panel below the window.
//   node tests/web/screenshot.mjs STVOR_HTML OUT_PREFIX
// writes OUT_PREFIX-window.png, -desktop.png, -phone.png, -tablet.png and
// -night.png (and -phone-track.png, -tablet-track.png) and prints their
// paths.
import { pathToFileURL } from 'node:url';
import { launch } from './harness.mjs';

const [page, prefix] = process.argv.slice(2);
if (!page || !prefix) {
  console.error('usage: screenshot.mjs STVOR_HTML OUT_PREFIX');
  process.exit(2);
}
const kShots = [
  ['window', { width: 423, height: 343 + 40 }, false, 'day'],
  ['desktop', { width: 1024, height: 900 }, false, 'day'],
  ['phone', { width: 360, height: 740 }, true, 'day'],
  ['tablet', { width: 768, height: 1024 }, true, 'day'],
  ['night', { width: 800, height: 420 }, false, 'night'],
];
const browser = await launch();
try {
  for (const [name, viewport, touch, palette] of kShots) {
    const context = await browser.newContext({ locale: 'ru-RU', viewport, isMobile: touch,
      hasTouch: touch, deviceScaleFactor: 1 });
    const tab = await context.newPage();
    await tab.goto(pathToFileURL(page).href);
    await tab.waitForSelector('html[data-ready][data-layout]', { state: 'attached' });
    await tab.click(`.palette input[value="${palette}"]`);
    // Both results, each button read from the page as the script reads it.
    for (const button of await tab.$$('button[data-calculation]')) await button.click();
    await tab.evaluate(() => window.scrollTo(0, 0));
    const path = `${prefix}-${name}.png`;
    // A touch screen's whole page would be taken in a taller viewport, in
    // which the window scales otherwise: its screen as shown, then the
    // screen scrolled to the track panel.
    await tab.screenshot({ path, fullPage: !touch });
    console.log(path);
    if (touch) {
      await tab.$eval('#Track', (panel) => panel.scrollIntoView({ block: 'start' }));
      const panelPath = `${prefix}-${name}-track.png`;
      await tab.screenshot({ path: panelPath });
      console.log(panelPath);
    }
    await context.close();
  }
} finally {
  await browser.close();
}
