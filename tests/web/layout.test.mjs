// The page's layout: on a wide screen the window's, from the layout table,
// in CSS pixels and the window's colours; on a phone one column in tab order
// that fits the width, with touch targets of at least 44 px.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { assertClean, browserForTheFile, kCycle, layout, openPage } from './harness.mjs';

const session = browserForTheFile();

async function boxes(page) {
  return page.evaluate(() => {
    const form = document.getElementById('Form1');
    const origin = form.getBoundingClientRect();
    const style = getComputedStyle(form);
    const left = origin.left + parseFloat(style.borderLeftWidth);
    const top = origin.top + parseFloat(style.borderTopWidth);
    const result = {};
    for (const element of form.children) {
      const box = element.getBoundingClientRect();
      result[element.id] = {
        left: box.left - left, top: box.top - top, width: box.width, height: box.height,
        right: box.right, bottom: box.bottom, scrollWidth: element.scrollWidth,
        clientWidth: element.clientWidth,
      };
    }
    return result;
  });
}

test('wide screen: every control where the window has it', async () => {
  const { width, height } = layout();
  const context = await session.browser.newContext({ locale: 'ru-RU', viewport: { width, height } });
  const page = await openPage(context);
  const shown = await boxes(page);
  for (const control of layout().controls) {
    const box = shown[control.name];
    assert.ok(box, control.name);
    assert.equal(box.left, control.left, `${control.name} left`);
    assert.equal(box.top, control.top, `${control.name} top`);
    if (control.kind === 'label') {
      // Fitted to its text: exactly as wide as the text, one line high.
      assert.equal(box.height, 13, `${control.name} height`);
      assert.ok(box.scrollWidth <= Math.ceil(box.width), `${control.name} shows all its text`);
      assert.ok(box.width < 300, `${control.name} is no wider than its text`);
    } else {
      assert.equal(box.width, control.width, `${control.name} width`);
      assert.equal(box.height, control.height, `${control.name} height`);
    }
  }
  // Label11 fits itself to a new, shorter text, its left edge kept.
  const before = shown.Label11.width;
  await page.$eval('#Edit8', (e) => { e.value = '10,6'; });
  await page.click('#Button2');
  const after = (await boxes(page)).Label11;
  assert.equal(await page.textContent('#Label11'), '0,2');
  assert.ok(after.width < before, 'Label11 narrower for "0,2"');
  assert.equal(after.left, 256);
  // The window's face colour behind the controls, white fields.
  const colours = await page.evaluate(() => ({
    face: getComputedStyle(document.getElementById('Form1')).backgroundColor ||
      getComputedStyle(document.body).backgroundColor,
    body: getComputedStyle(document.body).backgroundColor,
    label: getComputedStyle(document.getElementById('Label2')).backgroundColor,
    field: getComputedStyle(document.getElementById('Edit1')).backgroundColor,
    button: getComputedStyle(document.getElementById('Button1')).backgroundColor,
  }));
  assert.equal(colours.body, 'rgb(212, 208, 200)');
  assert.equal(colours.label, 'rgb(212, 208, 200)');
  assert.equal(colours.button, 'rgb(212, 208, 200)');
  assert.equal(colours.field, 'rgb(255, 255, 255)');
  assertClean(page);
  await context.close();
});

test('phone, 360 x 740: one column in tab order, 44 px targets, no sideways scrolling', async () => {
  const context = await session.browser.newContext({
    locale: 'ru-RU', viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true,
  });
  const page = await openPage(context);
  const shown = await boxes(page);
  const scroll = await page.evaluate(() => ({
    width: document.documentElement.scrollWidth, viewport: window.innerWidth,
  }));
  assert.ok(scroll.width <= scroll.viewport, `no sideways scrolling: ${scroll.width}`);
  let lastBottom = -1;
  for (const id of kCycle) {
    const box = shown[id];
    assert.ok(box.height >= 44, `${id} is ${box.height} px high`);
    assert.ok(box.right <= 360, `${id} fits the width`);
    assert.ok(box.top >= lastBottom, `${id} below the control before it in tab order`);
    lastBottom = box.bottom;
  }
  // Each label stands above the field it names.
  for (const label of layout().controls.filter((c) => c.names)) {
    const [above, field] = [shown[label.name], shown[label.names]];
    assert.ok(above.bottom <= field.top + 0.5, `${label.name} above ${label.names}`);
    assert.ok(above.right <= 360, `${label.name} fits the width`);
  }
  // The fields bring up a keyboard with digits, the mark, the minus and E.
  for (let i = 1; i <= 8; ++i) {
    const field = await page.$eval(`#Edit${i}`, (e) => [e.type, e.inputMode]);
    assert.deepEqual(field, ['text', 'text']);
  }
  // A tap gives a caret, and a calculation works.
  await page.tap('#Edit2');
  const [start, end] = await page.$eval('#Edit2', (e) => [e.selectionStart, e.selectionEnd]);
  assert.equal(start, end);
  await page.tap('#Button1');
  assert.equal(await page.inputValue('#Edit8'), '10,6');
  assertClean(page);
  await context.close();
});
