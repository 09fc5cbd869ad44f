// The page's palettes: day (the window's colours), dusk and night (dark and
// dim, no large light areas, amber or red text), chosen outside the window's
// frame, following the system's light or dark until the user chooses, the
// choice kept in the browser. Judged on the pixels of the page as shown.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  assertClean, browserForTheFile, looks, openPage, press, ready, spacing,
} from './harness.mjs';

const session = browserForTheFile();

const colourOf = (page, selector, property = 'color') => page.$eval(selector,
  (e, p) => getComputedStyle(e)[p].match(/\d+(\.\d+)?/g).slice(0, 3).map(Number), property);
const paletteOf = (page) => page.getAttribute('html', 'data-palette');

test('the system\'s light or dark until the user chooses; the choice kept', async () => {
  const context = await session.browser.newContext({ locale: 'ru-RU', colorScheme: 'light',
    viewport: { width: 800, height: 600 } });
  const page = await openPage(context);
  assert.equal(await paletteOf(page), 'day');
  assert.equal(await page.isChecked('.palette input[value="day"]'), true);
  await page.emulateMedia({ colorScheme: 'dark' });
  await page.waitForFunction(() => document.documentElement.dataset.palette === 'dusk');
  await page.emulateMedia({ colorScheme: 'light' });
  await page.waitForFunction(() => document.documentElement.dataset.palette === 'day');
  // The chooser stands outside the window's frame.
  const [chooser, frame] = await Promise.all(['#Palette', '#Form1'].map((s) =>
    page.$eval(s, (e) => { const b = e.getBoundingClientRect(); return [b.top, b.bottom]; })));
  assert.ok(chooser[1] <= frame[0], 'the chooser above the frame');
  // Chosen: kept across a reload and in another tab, whatever the system says.
  await page.click('.palette input[value="night"]');
  assert.equal(await paletteOf(page), 'night');
  await page.reload();
  await ready(page);
  assert.equal(await paletteOf(page), 'night');
  assert.equal(await page.isChecked('.palette input[value="night"]'), true);
  await page.emulateMedia({ colorScheme: 'dark' });
  await page.emulateMedia({ colorScheme: 'light' });
  assert.equal(await paletteOf(page), 'night');
  const other = await openPage(context);
  assert.equal(await paletteOf(other), 'night');
  await other.click('.palette input[value="day"]');
  assert.equal(await paletteOf(other), 'day');
  // The other tab follows the choice made in this one.
  await page.waitForFunction(() => document.documentElement.dataset.palette === 'day');
  assertClean(page);
  await context.close();
});

test('day is the window\'s colours; dusk and night are dark and dim, with amber or red text', async () => {
  const context = await session.browser.newContext({ locale: 'ru-RU', viewport: { width: 800, height: 600 } });
  const page = await openPage(context);
  await press(page, spacing);
  await page.click('.palette input[value="day"]');
  assert.deepEqual(await colourOf(page, 'body', 'backgroundColor'), [212, 208, 200]);
  assert.deepEqual(await colourOf(page, 'label.control'), [0, 0, 0]);
  for (const palette of ['dusk', 'night']) {
    await page.click(`.palette input[value="${palette}"]`);
    // A fault open too: its box is no light patch either.
    await page.fill(`#${spacing.inputs[0].control}`, 'x');
    await page.click(`#${spacing.button}`);
    const seen = await looks(page);
    assert.ok(seen.lightShare < 0.002, `${palette}: ${(seen.lightShare * 100).toFixed(2)} % light pixels`);
    assert.ok(seen.meanLuminance < 0.03, `${palette}: mean luminance ${seen.meanLuminance.toFixed(3)}`);
    for (const selector of ['label.control', '#FaultText', 'input.control', 'button.control']) {
      const [r, g, b] = await colourOf(page, selector);
      // Amber or red: red strongest, blue weakest and faint.
      assert.ok(r >= g && g >= b && b < 0.4 * r, `${palette}: ${selector} rgb(${r}, ${g}, ${b})`);
      if (palette === 'night') assert.ok(g < 0.5 * r, `night: ${selector} red, rgb(${r}, ${g}, ${b})`);
    }
    for (const selector of ['body', 'input.control', 'button.control', '#Fault']) {
      const [r, g, b] = await colourOf(page, selector, 'backgroundColor');
      assert.ok(Math.max(r, g, b) < 60, `${palette}: ${selector} background rgb(${r}, ${g}, ${b})`);
    }
    await page.keyboard.press('Escape');
    await page.fill(`#${spacing.inputs[0].control}`, '30');
  }
  // The day's window is a light one, as the test of the dark ones must see.
  await page.click('.palette input[value="day"]');
  assert.ok((await looks(page)).lightShare > 0.5);
  assertClean(page);
  await context.close();
});
