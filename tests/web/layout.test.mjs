// The page's layout: on a desktop the window's, from the layout table, in
// CSS pixels and the window's colours; on touch screens the window scaled as
// a whole or, where even that does not fit, one column row by row; on every
// width the result of a press in view; and a larger text, from the browser's
// settings or a user's style, never makes texts overlap or cut them short.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import {
  angle, assertClean, browserForTheFile, chromiumPath, focusedId, kCalculations, kCycle, layout,
  openPage, pageUrl, press, ready, spacing,
} from './harness.mjs';

const session = browserForTheFile();

async function boxes(page) {
  return page.evaluate(() => {
    const form = document.getElementById('Form1');
    const origin = form.getBoundingClientRect();
    const style = getComputedStyle(form);
    const left = origin.left + parseFloat(style.borderLeftWidth);
    const top = origin.top + parseFloat(style.borderTopWidth);
    const result = {};
    for (const element of form.querySelectorAll('.control')) {
      const box = element.getBoundingClientRect();
      result[element.id] = {
        left: box.left - left, top: box.top - top, width: box.width, height: box.height,
        right: box.right, bottom: box.bottom, scrollWidth: element.scrollWidth,
        clientWidth: element.clientWidth,
      };
    }
    result.frame = {
      left: origin.left, top: origin.top, right: origin.right - parseFloat(style.borderRightWidth),
      bottom: origin.bottom - parseFloat(style.borderBottomWidth), width: origin.width,
    };
    return result;
  });
}

// Every pair of the page's texts and targets that overlap, and every one
// whose text is cut short, as lines of a report; none is right.
async function overlapsAndClipping(page) {
  return page.evaluate(() => {
    const elements = [...document.querySelectorAll('#Form1 .control, .palette label')];
    const boxes = elements.map((e) => e.getBoundingClientRect());
    const problems = [];
    for (let i = 0; i < elements.length; ++i) {
      const [e, a] = [elements[i], boxes[i]];
      if (e.scrollWidth > e.clientWidth + 1) {
        problems.push(`${e.id || e.textContent.trim()} cut short: ${e.scrollWidth} > ${e.clientWidth}`);
      }
      if (e.scrollHeight > e.clientHeight + 1) {
        problems.push(`${e.id || e.textContent.trim()} cut short in height`);
      }
      for (let j = i + 1; j < elements.length; ++j) {
        const b = boxes[j];
        if (a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 &&
            b.top < a.bottom - 0.5 && !elements[i].contains(elements[j])) {
          problems.push(`${e.id || e.textContent.trim()} overlaps ${elements[j].id || elements[j].textContent.trim()}`);
        }
      }
    }
    if (document.documentElement.scrollWidth > window.innerWidth) {
      problems.push(`sideways scrolling: ${document.documentElement.scrollWidth}`);
    }
    return problems;
  });
}

// Scrolls the page so that the button stands just inside the bottom edge of
// the screen (or the top edge), presses it, and gives back where its result
// then is against the screen.
async function resultAfterPress(page, row, edge, touch) {
  await page.$eval(`#${row.button}`, (button, at) => {
    const box = button.getBoundingClientRect();
    const by = at === 'bottom' ? box.bottom - window.innerHeight : box.top;
    window.scrollBy(0, by);
  }, edge);
  const visible = await page.$eval(`#${row.button}`, (button) => {
    const box = button.getBoundingClientRect();
    return box.top >= -0.5 && box.bottom <= window.innerHeight + 0.5;
  });
  if (touch) await page.tap(`#${row.button}`, { trial: false });
  else await page.click(`#${row.button}`, { force: true });
  // And still there once the page has drawn the result and looked again at
  // whether its layout fits.
  await settled(page);
  return page.$eval(`#${row.result}`, (result, wasVisible) => {
    const box = result.getBoundingClientRect();
    return {
      wasVisible,
      inView: box.top >= -0.5 && box.left >= -0.5 && box.bottom <= window.innerHeight + 0.5 &&
        box.right <= window.innerWidth + 0.5,
      text: result instanceof HTMLInputElement ? result.value : result.textContent,
    };
  }, visible);
}

const kResults = { spacing: '10,6', angle: '0,2' };

// Each result in view after its button's press, with the button at either
// edge of the screen.
async function assertResultsInView(page, what, touch = false) {
  for (const row of kCalculations) {
    for (const edge of ['bottom', 'top']) {
      const shown = await resultAfterPress(page, row, edge, touch);
      assert.ok(shown.wasVisible, `${what}: ${row.button} visible at the ${edge}`);
      assert.equal(shown.text, kResults[row.name], `${what}: ${row.name}`);
      assert.ok(shown.inView, `${what}: ${row.result} in view after ${row.button} at the ${edge}`);
    }
  }
}

// Targets of 24 x 24 px at least, text of 16 px at least, on the window and
// on the chooser of its palette.
async function assertFingerSizes(page, what) {
  const sizes = await page.$$eval('#Form1 .control, .palette input, .palette label',
    (all) => all.map((e) => ({
      id: e.id || e.value || e.textContent.trim(), target: !e.classList.contains('label'),
      text: e.type !== 'radio',
      width: e.getBoundingClientRect().width, height: e.getBoundingClientRect().height,
      font: parseFloat(getComputedStyle(e).fontSize),
    })));
  for (const size of sizes) {
    if (size.target) {
      assert.ok(size.width >= 24 && size.height >= 24, `${what}: ${size.id}: ${size.width} x ${size.height}`);
    }
    if (size.text) assert.ok(size.font >= 16, `${what}: ${size.id}: ${size.font} px text`);
  }
}

describe('the desktop', () => {
  test('every control where the window has it, inside its frame, in its colours', async () => {
    const { width, height } = layout();
    const context = await session.browser.newContext({ locale: 'ru-RU', viewport: { width, height: height + 60 } });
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
      // Inside the frame, even where the browser's font is wider than the
      // window's.
      assert.ok(box.right <= shown.frame.right && box.bottom <= shown.frame.bottom,
        `${control.name} inside the frame`);
      // A label keeps clear of the field it names.
      if (control.names) {
        assert.ok(box.right + 2 <= shown[control.names].right - shown[control.names].width,
          `${control.name} clear of ${control.names}`);
      }
    }
    assert.deepEqual(await overlapsAndClipping(page), []);
    // The window's own size: its 8-point font, its client area.
    assert.equal(await page.$eval('#Form1', (f) => getComputedStyle(f).fontSize), '11px');
    assert.ok(shown.frame.width >= width - 8 && shown.frame.width <= width, `frame ${shown.frame.width}`);
    // Label11 fits itself to a new, shorter text, its left edge kept.
    const before = shown[angle.result].width;
    await page.$eval(`#${spacing.result}`, (e) => { e.value = '10,6'; });
    assert.equal(await press(page, angle), '0,2');
    const after = (await boxes(page))[angle.result];
    assert.ok(after.width < before, `${angle.result} narrower for "0,2"`);
    assert.equal(after.left, layout().controls.find((c) => c.name === angle.result).left);
    // The window's face colour behind the controls, white fields.
    const colours = await page.evaluate(() => ({
      body: getComputedStyle(document.body).backgroundColor,
      label: getComputedStyle(document.querySelector('label.control')).backgroundColor,
      field: getComputedStyle(document.querySelector('input.control')).backgroundColor,
      button: getComputedStyle(document.querySelector('button.control')).backgroundColor,
    }));
    assert.deepEqual(colours, { body: 'rgb(212, 208, 200)', label: 'rgb(212, 208, 200)',
      button: 'rgb(212, 208, 200)', field: 'rgb(255, 255, 255)' });
    // A focused field shows its focus beyond the caret.
    await page.focus('#Edit3');
    const ring = await page.$eval('#Edit3', (e) => [getComputedStyle(e).outlineStyle,
      parseFloat(getComputedStyle(e).outlineWidth)]);
    assert.notEqual(ring[0], 'none');
    assert.ok(ring[1] >= 1);
    assertClean(page);
    await context.close();
  });

  test('1920 x 1080 keeps the window at its own size', async () => {
    const context = await session.browser.newContext({ locale: 'ru-RU', viewport: { width: 1920, height: 1080 } });
    const page = await openPage(context);
    const shown = await boxes(page);
    assert.ok(shown.frame.width <= layout().width, `frame ${shown.frame.width}`);
    assert.equal(await page.$eval('#Form1', (f) => getComputedStyle(f).fontSize), '11px');
    await context.close();
  });

  test('widths from 320 to 1920 px: each result in view after its press', async () => {
    const context = await session.browser.newContext({ locale: 'ru-RU', viewport: { width: 320, height: 400 } });
    const page = await openPage(context);
    for (const height of [360, 640]) {
      for (const width of [320, 360, 400, 423, 480, 600, 768, 1024, 1366, 1920]) {
        await page.setViewportSize({ width, height });
        await settled(page);
        await assertResultsInView(page, `${width} x ${height}`);
        assert.deepEqual(await overlapsAndClipping(page), [], `${width} x ${height}`);
        // Where the window's own size does not fit, the column's sizes.
        if (await page.getAttribute('html', 'data-layout') === 'column') {
          await assertFingerSizes(page, `${width} x ${height}`);
        }
      }
    }
    assertClean(page);
    await context.close();
  });
});

// The page's controls in the order a reader meets them.
async function readingOrder(page) {
  return page.$$eval('#Form1 .control', (all) => all.map((e) => e.id));
}

// The control that names `id` for a reader: its label, or the label its
// aria-labelledby points at.
async function namerOf(page, id) {
  return page.$eval(`#${id}`, (e) => (e.labels && e.labels[0] && e.labels[0].id) ||
    e.getAttribute('aria-labelledby'));
}

const kTouchScreens = [
  ['phone', 360, 740], ['large phone', 412, 915], ['phone on its side', 740, 360],
  ['tablet', 768, 1024],
];

describe('touch screens', () => {
  for (const [name, width, height] of kTouchScreens) {
    test(`${name}, ${width} x ${height}: targets, text, reading order, results in view`, async () => {
      const context = await session.browser.newContext({
        locale: 'ru-RU', viewport: { width, height }, isMobile: true, hasTouch: true,
      });
      const page = await openPage(context);
      assert.deepEqual(await overlapsAndClipping(page), []);
      await assertFingerSizes(page, name);
      // Reading order: each result, with what names it, right after its button.
      const order = await readingOrder(page);
      for (const row of kCalculations) {
        const at = order.indexOf(row.button);
        const next = order.slice(at + 1, at + 3);
        assert.deepEqual(new Set(next), new Set([row.result, await namerOf(page, row.result)]),
          `${next} after ${row.button}`);
      }
      // The tab cycle is the window's still.
      await page.focus(`#${kCycle[0]}`);
      for (const id of [...kCycle.slice(1), kCycle[0]]) {
        await page.keyboard.press('Tab');
        assert.equal(await focusedId(page), id);
      }
      // The fields bring up a keyboard with digits, the mark, the minus and E.
      for (const id of await page.$$eval('#Form1 input', (all) => all.map((e) => e.id))) {
        assert.deepEqual(await page.$eval(`#${id}`, (e) => [e.type, e.inputMode]), ['text', 'text']);
      }
      // A tap gives a caret.
      await page.tap('#Edit2');
      const [start, end] = await page.$eval('#Edit2', (e) => [e.selectionStart, e.selectionEnd]);
      assert.equal(start, end);
      await assertResultsInView(page, name, true);
      // The fault's OK is a target for a finger too.
      await page.fill('#Edit1', 'x');
      await page.tap(`#${spacing.button}`);
      const ok = await page.$eval('#FaultOk', (e) => [e.getBoundingClientRect().width, e.getBoundingClientRect().height]);
      assert.ok(ok[0] >= 44 && ok[1] >= 44, `OK ${ok}`);
      await page.tap('#FaultOk');
      assertClean(page);
      await context.close();
    });
  }

  test('a phone keeps its place when its screen changes size (a keyboard comes up)', async () => {
    const context = await session.browser.newContext({
      locale: 'ru-RU', viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true,
    });
    const page = await openPage(context);
    await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
    const before = await page.evaluate(() => window.scrollY);
    assert.ok(before > 0, 'the column is taller than the screen');
    for (const height of [420, 740]) {
      await page.setViewportSize({ width: 360, height });
      await settled(page);
      const after = await page.evaluate(() => window.scrollY);
      assert.ok(after >= before - 1, `scrolled to ${after}, not ${before}, at ${height} px`);
    }
    await context.close();
  });

  test('the tablet gets the window scaled to its width, not a third of it', async () => {
    const context = await session.browser.newContext({
      locale: 'ru-RU', viewport: { width: 768, height: 1024 }, isMobile: true, hasTouch: true,
    });
    const page = await openPage(context);
    const shown = await boxes(page);
    assert.equal(await page.getAttribute('html', 'data-layout'), 'window');
    assert.ok(shown.frame.width >= 0.9 * 768 && shown.frame.right <= 768, `frame ${shown.frame.width}`);
    // Scaled as a whole: every place in proportion to the window's.
    const scale = shown.Edit1.left / layout().controls.find((c) => c.name === 'Edit1').left;
    for (const control of layout().controls.filter((c) => c.kind !== 'label')) {
      assert.ok(Math.abs(shown[control.name].top - control.top * scale) < 1.5, `${control.name} top`);
    }
    await context.close();
  });
});

// Chromium with the given preferences of its profile (the minimum font size
// a user sets in its settings), and a page of it.
async function browserWithPreferences(preferences, viewport, device) {
  const profile = mkdtempSync(join(tmpdir(), 'stvor-profile-'));
  mkdirSync(join(profile, 'Default'));
  writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify(preferences));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), locale: 'ru-RU', viewport, ...device,
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The text spacing of WCAG 1.4.12, as a user's style sheet sets it.
const kTextSpacing = `* { line-height: 1.5 !important; letter-spacing: 0.12em !important;
  word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }`;

// Once the page has drawn three frames: what it does after a change (it
// looks again at whether its layout fits in the frame after the change is
// drawn) is done.
async function settled(page) {
  await page.evaluate(() => new Promise((resolve) => {
    let frames = 3;
    const next = () => (--frames ? requestAnimationFrame(next) : resolve());
    requestAnimationFrame(next);
  }));
}

describe('larger text', () => {
  const touch = { isMobile: true, hasTouch: true };
  const kScreens = [['desktop', { width: 1280, height: 900 }, {}],
    ['narrow desktop', { width: 600, height: 800 }, {}],
    ['phone', { width: 360, height: 740 }, touch], ['tablet', { width: 768, height: 1024 }, touch]];

  for (const [name, viewport, device] of kScreens) {
    test(`minimum font size 20, ${name}: no overlap, no text cut short`, async () => {
      const { context, close } = await browserWithPreferences(
        { webkit: { webprefs: { minimum_font_size: 20, minimum_logical_font_size: 20 } } }, viewport, device);
      try {
        const page = await openPage(context);
        assert.deepEqual(await overlapsAndClipping(page), []);
        const smallest = await page.$$eval('#Form1 .control',
          (all) => Math.min(...all.map((e) => parseFloat(getComputedStyle(e).fontSize))));
        assert.ok(smallest >= 20, `${smallest} px`);
        await assertResultsInView(page, name, Boolean(device.hasTouch));
        assert.deepEqual(await overlapsAndClipping(page), []);
        assertClean(page);
      } finally {
        await close();
      }
    });

    test(`text only at 200 %, ${name}: no overlap, no text cut short`, async () => {
      const context = await session.browser.newContext({ locale: 'ru-RU', viewport, ...device });
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Page.setFontSizes', { fontSizes: { standard: 32, fixed: 26 } });
      await page.goto(pageUrl());
      await ready(page);
      const font = await page.$eval(`#${spacing.button}`, (e) => parseFloat(getComputedStyle(e).fontSize));
      assert.ok(font >= 22, `the text grew: ${font} px`);
      assert.deepEqual(await overlapsAndClipping(page), []);
      await assertResultsInView(page, name, Boolean(device.hasTouch));
      await context.close();
    });

    test(`WCAG 1.4.12 text spacing, ${name}: no overlap, no text cut short`, async () => {
      const context = await session.browser.newContext({ locale: 'ru-RU', viewport, ...device, bypassCSP: true });
      const page = await openPage(context);
      await page.addStyleTag({ content: kTextSpacing });
      await settled(page);
      await settled(page);
      assert.equal(await page.$eval(`#${spacing.button}`, (e) => getComputedStyle(e).letterSpacing),
        `${0.12 * parseFloat(await page.$eval(`#${spacing.button}`, (e) => getComputedStyle(e).fontSize))}px`);
      assert.deepEqual(await overlapsAndClipping(page), []);
      await assertResultsInView(page, name, Boolean(device.hasTouch));
      assert.deepEqual(await overlapsAndClipping(page), []);
      await context.close();
    });
  }
});
