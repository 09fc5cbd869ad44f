// The page's own behaviour around the calculations: a field's whole text,
// NUL included, reaches the core; without JavaScript or WebAssembly the page
// says so in place of the window; a reload and Back keep the figures typed;
// a click on the background leaves the window's focus where it was; the
// fault's stop sign under forced colours; and the core runs only the
// calculations of its table.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  angle, assertClean, browserForTheFile, fields, focusedId, kCycle, openFault, openPage, pageUrl,
  press, ready, spacing,
} from './harness.mjs';

const session = browserForTheFile({ locale: 'ru-RU', viewport: { width: 800, height: 600 } });

const notANumber = (text) => `'${text}' is not a valid floating point value.`;

test('a NUL is a character of the field like any other', async () => {
  const page = await openPage(session.context);
  // A paste can put one there; the field holds it.
  for (const [id, text] of [[spacing.inputs[1].control, '3\u0000x'], [spacing.inputs[1].control, '3\u0000'],
    [spacing.inputs[0].control, '\u000030']]) {
    await page.$eval(`#${id}`, (e, t) => { e.value = t; }, text);
    assert.equal(await page.inputValue(`#${id}`), text);
    const before = await fields(page);
    await page.click(`#${spacing.button}`);
    assert.equal((await openFault(page))?.text, notANumber(text), JSON.stringify(text));
    await page.keyboard.press('Escape');
    assert.deepEqual(await fields(page), before);
    await page.$eval(`#${id}`, (e, t) => { e.value = t; }, id === spacing.inputs[0].control ? '30' : '3');
  }
  // In a field that the second calculation reads, too.
  await page.$eval(`#${spacing.result}`, (e) => { e.value = '10,6\u0000'; });
  await page.click(`#${angle.button}`);
  assert.equal((await openFault(page))?.text, notANumber('10,6\u0000'));
  await page.keyboard.press('Escape');
  assert.equal(await press(page, spacing), '10,6');
  assertClean(page);
  await page.close();
});

test('without JavaScript: a message in Russian in place of the window', async () => {
  const context = await session.browser.newContext({ locale: 'ru-RU', javaScriptEnabled: false });
  const page = await context.newPage();
  await page.goto(pageUrl());
  assert.equal(await page.isVisible('#Form1'), false, 'no window that does nothing');
  assert.equal(await page.isVisible(`#${spacing.button}`), false);
  const message = await page.$eval('.missing', (e) => e.innerText);
  assert.match(message, /JavaScript/);
  assert.match(message, /[а-яё]{4,}/i, 'in Russian');
  assert.equal(await page.isVisible('.missing'), true);
  await context.close();
});

test('without WebAssembly: a message in Russian in place of the window', async () => {
  const context = await session.browser.newContext({ locale: 'ru-RU' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.addInitScript(() => { delete globalThis.WebAssembly; });
  await page.goto(pageUrl());
  await page.waitForSelector('#NoWasm', { state: 'visible' });
  assert.equal(await page.isVisible('#Form1'), false);
  assert.match(await page.innerText('#NoWasm'), /WebAssembly/);
  assert.match(await page.innerText('#NoWasm'), /[а-яё]{4,}/i);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a reload and Back keep the figures typed', async () => {
  const context = await session.browser.newContext({ locale: 'ru-RU' });
  const page = await openPage(context);
  const [first, second] = [spacing.inputs[0].control, angle.inputs[0].control];
  await page.fill(`#${first}`, '25');
  await page.fill(`#${second}`, '60');
  const result = await press(page, spacing);
  assert.notEqual(result, '10,6');
  const typed = await fields(page);
  await page.reload();
  await ready(page);
  const kept = await fields(page);
  assert.equal(kept[first], '25');
  assert.equal(kept[second], '60');
  assert.equal(kept[spacing.result], typed[spacing.result]);
  // The first focus as ever, its kept text selected.
  assert.equal(await focusedId(page), kCycle[0]);
  await page.goto('about:blank');
  await page.goBack();
  await ready(page);
  assert.equal((await fields(page))[first], '25');
  assert.equal(await press(page, spacing), result);
  await context.close();
});

test('with the browser\'s storage refused, the page works and keeps nothing', async () => {
  const context = await session.browser.newContext({ locale: 'ru-RU', colorScheme: 'dark' });
  await context.addInitScript(() => {
    for (const name of ['localStorage', 'sessionStorage']) {
      Object.defineProperty(window, name, {
        get() { throw new DOMException('storage is off', 'SecurityError'); },
      });
    }
  });
  const page = await openPage(context);
  assert.equal(await page.getAttribute('html', 'data-palette'), 'dusk');
  await page.click('.palette input[value="night"]');
  assert.equal(await page.getAttribute('html', 'data-palette'), 'night', 'chosen, if not kept');
  await page.fill(`#${spacing.inputs[0].control}`, '25');
  assert.notEqual(await press(page, spacing), '10,6');
  await page.reload();
  await ready(page);
  assert.equal(await page.inputValue(`#${spacing.inputs[0].control}`), '30');
  assert.equal(await page.getAttribute('html', 'data-palette'), 'dusk');
  assertClean(page);
  await context.close();
});

test('Tab after a click on the background goes on from the window\'s focus', async () => {
  const page = await openPage(session.context);
  const at = kCycle.indexOf(spacing.button);
  await page.click(`#${kCycle[at - 1]}`);
  // The window's background, then the page's outside the frame.
  for (const where of ['window', 'page']) {
    const point = await page.$eval('#Form1', (form, w) => {
      const box = form.getBoundingClientRect();
      return w === 'window' ? { x: box.left + box.width - 20, y: box.top + box.height / 2 }
        : { x: box.left / 2, y: box.bottom + 20 };
    }, where);
    await page.mouse.click(point.x, point.y);
    await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), spacing.button, `after a click on the ${where}`);
    await page.mouse.click(point.x, point.y);
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focusedId(page), kCycle[at - 1], `back after a click on the ${where}`);
  }
  assertClean(page);
  await page.close();
});

test('under forced colours the stop sign keeps its red and its cross', async () => {
  const page = await openPage(session.context);
  await page.emulateMedia({ forcedColors: 'active' });
  await page.click(`#${angle.button}`);
  assert.ok(await openFault(page));
  const colours = await page.$eval('.fault-icon', (icon) => [getComputedStyle(icon).backgroundColor,
    getComputedStyle(icon, '::before').backgroundColor, getComputedStyle(icon, '::after').backgroundColor]);
  assert.deepEqual(colours, ['rgb(255, 0, 0)', 'rgb(255, 255, 255)', 'rgb(255, 255, 255)']);
  await page.keyboard.press('Enter');
  await page.close();
});

test('the core refuses a calculation that its table does not have', async () => {
  const page = await openPage(session.context);
  const before = await fields(page);
  await page.$eval(`#${spacing.button}`, (button) => { button.dataset.calculation = 'nonsense'; });
  const refused = page.waitForEvent('pageerror');
  await page.click(`#${spacing.button}`);
  assert.match((await refused).message, /no calculation "nonsense"/);
  assert.equal(await openFault(page), null);
  assert.deepEqual(await fields(page), before);
  await page.close();
});
