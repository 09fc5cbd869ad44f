// The page's controls, texts, focus and keys, against the window's.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  angle, assertClean, browserForTheFile, fields, focusedId, kCycle, layout, openFault, openPage,
  selection, spacing,
} from './harness.mjs';

const session = browserForTheFile({ locale: 'ru-RU', viewport: { width: 800, height: 600 } });

describe('texts', () => {
  test('every control of the layout, by its name, with its text exactly', async () => {
    const page = await openPage(session.context);
    const controls = layout().controls;
    assert.equal(controls.length, 20);
    for (const control of controls) {
      const shown = await page.$eval(`#${control.name}`, (e) => ({
        tag: e.tagName,
        text: e instanceof HTMLInputElement ? e.value : e.textContent,
        rendered: e instanceof HTMLInputElement ? e.value : e.innerText,
        whiteSpace: getComputedStyle(e).whiteSpace,
        labelFor: e.getAttribute('for'),
      }));
      assert.equal(shown.text, control.text, control.name);
      // Double blanks shown as two.
      assert.equal(shown.rendered, control.text, `${control.name} as shown`);
      const tag = { edit: 'INPUT', button: 'BUTTON' }[control.kind];
      if (tag) assert.equal(shown.tag, tag, control.name);
      if (control.kind !== 'edit') assert.equal(shown.whiteSpace, 'pre', control.name);
      assert.equal(shown.labelFor, control.names, `${control.name} names its field`);
    }
    // Each field has its label's text as its name for a reader.
    for (const label of controls.filter((c) => c.names)) {
      const named = await page.getByLabel(label.text, { exact: true }).getAttribute('id');
      assert.equal(named, label.names);
    }
    assert.equal(await page.title(), layout().caption);
    // The texts with double blanks, as the window has them, independently of
    // the table the page is built from.
    for (const [id, text] of [['Label4', 'Допустимое боковое  уклонение, м'],
      [angle.button, 'Расчет вертикального  угла створа в  минутах'], ['Edit8', 'Edit8'],
      [angle.result, 'Label11'], ['Label10', 'Пределы от 2 до 14 минут']]) {
      const shown = await page.$eval(`#${id}`, (e) => (e instanceof HTMLInputElement ? e.value : e.innerText));
      assert.equal(shown, text, id);
    }
    assert.equal(await page.$('#Label5'), null, 'no Label5');
    assertClean(page);
    await page.close();
  });
});

describe('focus', () => {
  test('first focus on Edit1 with its text selected; typing replaces it', async () => {
    const page = await openPage(session.context);
    assert.equal(await focusedId(page), 'Edit1');
    assert.deepEqual(await selection(page, 'Edit1'), [0, 2, 2]);
    await page.keyboard.type('4');
    assert.equal(await page.inputValue('#Edit1'), '4');
    assertClean(page);
    await page.close();
  });

  // Forward from Edit1 (focused at the start) and back, wrapping both ways.
  for (const [key, order, way] of [
    ['Tab', [...kCycle.slice(1), kCycle[0]], 'round the cycle with Edit8 last'],
    ['Shift+Tab', [...kCycle].reverse(), 'round the other way, from Edit1 to Edit8'],
  ]) {
    test(`${key} goes ${way}, each field reached selected`, async () => {
      const page = await openPage(session.context);
      for (const id of order) {
        await page.keyboard.press(key);
        assert.equal(await focusedId(page), id);
        if (id.startsWith('Edit')) {
          const [start, end, length] = await selection(page, id);
          assert.deepEqual([start, end], [0, length], `${id} selected`);
        }
      }
      assertClean(page);
      await page.close();
    });
  }

  test('a click gives a caret, no selection', async () => {
    const page = await openPage(session.context);
    for (const id of ['Edit3', 'Edit8', 'Edit1']) {
      await page.click(`#${id}`);
      assert.equal(await focusedId(page), id);
      const [start, end] = await selection(page, id);
      assert.equal(start, end, `${id} has a caret`);
    }
    // The keyboard selects again after a click.
    await page.keyboard.press('Tab');
    assert.deepEqual(await selection(page, 'Edit2'), [0, 1, 1]);
    assertClean(page);
    await page.close();
  });

  test('arrows on a focused button move along the cycle', async () => {
    const page = await openPage(session.context);
    await page.focus(`#${spacing.button}`);
    await page.keyboard.press('ArrowRight');
    assert.equal(await focusedId(page), 'Edit4');
    await page.focus(`#${angle.button}`);
    await page.keyboard.press('ArrowDown');
    assert.equal(await focusedId(page), 'Edit8');
    await page.focus(`#${angle.button}`);
    await page.keyboard.press('ArrowUp');
    assert.equal(await focusedId(page), 'Edit7');
    await page.focus(`#${spacing.button}`);
    await page.keyboard.press('ArrowLeft');
    assert.equal(await focusedId(page), 'Edit3');
    assertClean(page);
    await page.close();
  });
});

describe('keys', () => {
  test('Enter and Space on a focused button run it; the focus stays on it', async () => {
    const page = await openPage(session.context);
    for (const key of ['Enter', 'Space']) {
      await page.$eval('#Edit8', (e) => { e.value = 'x'; });
      await page.focus(`#${spacing.button}`);
      await page.keyboard.press(key);
      assert.equal(await page.inputValue('#Edit8'), '10,6', key);
      assert.equal(await focusedId(page), spacing.button);
      await page.focus(`#${angle.button}`);
      await page.keyboard.press(key);
      assert.equal(await page.textContent(`#${angle.result}`), '0,2', key);
    }
    assertClean(page);
    await page.close();
  });

  test('Enter in a field, Esc anywhere, Ctrl/Shift+Enter on a button run nothing', async () => {
    const page = await openPage(session.context);
    const start = await fields(page);
    for (const id of kCycle) {
      assert.equal(await focusedId(page), id);
      const keys = id.startsWith('Button')
        ? ['Control+Enter', 'Shift+Enter', 'Alt+Enter', 'Escape']
        : ['Enter', 'Escape'];
      for (const key of keys) await page.keyboard.press(key);
      await page.keyboard.press('Tab');
    }
    assert.equal(await openFault(page), null);
    assert.deepEqual(await fields(page), start);
    assertClean(page);
    await page.close();
  });

  test('the second calculation reads whatever Edit8 holds', async () => {
    const page = await openPage(session.context);
    await page.click(`#${spacing.button}`);
    assert.equal(await page.inputValue('#Edit8'), '10,6');
    await page.click('#Edit8');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('0');
    await page.click(`#${angle.button}`);
    assert.equal(await page.textContent(`#${angle.result}`), '3,4');
    assert.equal(await page.inputValue('#Edit8'), '0');
    assertClean(page);
    await page.close();
  });
});
