// Every fault of the two calculations in the page's modal dialog: the
// message as the window's fault box gives it, the program's title, closed by
// Enter, Esc or OK, the focus back on the button, and nothing changed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  angle, assertClean, browserForTheFile, fields, focusedId, kFaultTitle, openFault, openPage,
  spacing, typeInto,
} from './harness.mjs';

const session = browserForTheFile({ locale: 'ru-RU', viewport: { width: 800, height: 600 } });

const notANumber = (text) => `'${text}' is not a valid floating point value.`;
const kCases = [
  // The texts at start: Edit8 holds its own name.
  { button: angle.button, set: {}, message: notANumber('Edit8') },
  { button: spacing.button, set: { Edit1: 'abc' }, message: notANumber('abc') },
  // The field's text reaches the message unchanged, Cyrillic and blanks too.
  { button: spacing.button, set: { Edit3: ' сто  ' }, message: notANumber(' сто  ') },
  { button: spacing.button, set: { Edit1: '' }, message: notANumber('') },
  // The decimal mark is ","; a full stop is no mark.
  { button: spacing.button, set: { Edit2: '1.5' }, message: notANumber('1.5') },
  // Division by zero comes before Edit3 is read.
  { button: spacing.button, set: { Edit2: '0', Edit3: 'x' }, message: 'Floating point division by zero.' },
  { button: spacing.button, set: { Edit1: '0', Edit3: '0' }, message: 'Invalid floating point operation.' },
  { button: spacing.button, set: { Edit1: '1e3000' }, message: 'Floating point overflow.' },
  { button: angle.button, set: { Edit8: '10,6', Edit6: '0', Edit7: '25' },
    message: 'Floating point division by zero.' },
  { button: angle.button, set: { Edit8: '10,6', Edit6: '0' }, message: 'Invalid floating point operation.' },
  { button: angle.button, set: { Edit8: '10,6', Edit6: '0', Edit7: 'h' }, message: notANumber('h') },
  { button: angle.button, set: { Edit8: '-30', Edit4: '20' }, message: 'Invalid floating point operation.' },
  { button: angle.button, set: { Edit8: '1e-4000', Edit4: '1e4000', Edit6: '1e-4000' },
    message: 'Floating point overflow.' },
];
const kClosings = ['Enter', 'Escape', 'OK'];

test('every fault in the dialog, closed three ways, nothing changed', async () => {
  const page = await openPage(session.context);
  let closing = 0;
  for (const { button, set, message } of kCases) {
    for (const [id, text] of Object.entries(set)) await typeInto(page, id, text);
    const before = await fields(page);
    await page.click(`#${button}`);
    const fault = await openFault(page);
    assert.deepEqual(fault, { role: 'alertdialog', caption: kFaultTitle, text: message },
      JSON.stringify(set));
    assert.equal(await focusedId(page), 'FaultOk');
    // Modal: the window behind takes no click while the fault is up.
    await assert.rejects(page.click(`#${spacing.button}`, { timeout: 100 }));
    const how = kClosings[closing++ % kClosings.length];
    if (how === 'OK') await page.click('#FaultOk');
    else await page.keyboard.press(how);
    assert.equal(await openFault(page), null, `closed by ${how}`);
    assert.equal(await focusedId(page), button, `focus back after ${how}`);
    assert.deepEqual(await fields(page), before, `nothing changed: ${JSON.stringify(set)}`);
    // Back to the texts at start, with a result that shows the next
    // calculation runs as if no fault had been.
    for (const [id, text] of Object.entries({ Edit1: '30', Edit2: '3', Edit3: '100', Edit4: '50',
      Edit5: '20', Edit6: '30', Edit7: '20' })) {
      if (id in set) await typeInto(page, id, text);
    }
    await page.click(`#${spacing.button}`);
    assert.equal(await page.inputValue('#Edit8'), '10,6');
    await page.click(`#${angle.button}`);
    assert.equal(await page.textContent(`#${angle.result}`), '0,2');
  }
  assertClean(page);
  await page.close();
});

test('Enter on a focused button after a fault runs the calculation again', async () => {
  const page = await openPage(session.context);
  await page.focus(`#${angle.button}`);
  await page.keyboard.press('Enter');
  assert.equal((await openFault(page)).text, notANumber('Edit8'));
  await page.keyboard.press('Enter');
  assert.equal(await openFault(page), null);
  await page.keyboard.press('Enter');
  assert.equal((await openFault(page)).text, notANumber('Edit8'));
  await page.keyboard.press('Space');
  assert.equal(await openFault(page), null);
  assert.equal(await focusedId(page), angle.button);
  assertClean(page);
  await page.close();
});
