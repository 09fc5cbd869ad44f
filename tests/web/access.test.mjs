// The page for a screen reader, as Chromium's accessibility tree gives it:
// a level-one heading, every field and result named by the window's own
// texts, each result announced when it is written, the same one again too,
// the faults' English texts marked as English; and axe-core's rules, WCAG
// 2.2 among them, with no violation at the start, after both results (the
// track panel drawn, its table shut and open), with a fault open, in every
// palette, on a desktop and on a phone.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  angle, assertClean, axeViolations, browserForTheFile, kCalculations, labelText, layout, openPage,
  press, spacing,
} from './harness.mjs';

const session = browserForTheFile();

// The accessibility node of the element that `selector` finds.
async function axNode(page, selector) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    assert.ok(nodeId, `no ${selector}`);
    const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    const node = nodes[0];
    const property = (name) => (node.properties || []).find((p) => p.name === name)?.value.value;
    return {
      role: node.role?.value, name: node.name?.value, value: node.value?.value,
      description: node.description?.value, level: property('level'), live: property('live'),
      ignored: node.ignored,
    };
  } finally {
    await cdp.detach();
  }
}

describe('the accessibility tree', () => {
  test('a level-one heading, the fields named by their labels, each result by its own', async () => {
    const context = await session.browser.newContext({ locale: 'ru-RU', viewport: { width: 800, height: 600 } });
    const page = await openPage(context);
    const heading = await axNode(page, 'h1');
    assert.deepEqual([heading.role, heading.name, heading.level], ['heading', layout().caption, 1]);
    const main = await axNode(page, 'main');
    assert.deepEqual([main.role, main.name], ['main', layout().caption]);
    for (const control of layout().controls.filter((c) => c.names)) {
      const field = await axNode(page, `#${control.names}`);
      // A name as a reader speaks it: blanks run together.
      assert.deepEqual([field.role, field.name], ['textbox', control.text.replace(/\s+/g, ' ')],
        control.names);
    }
    // Each result, with what it is: the spacing by its label, the angle by
    // the limits above it.
    assert.equal(await press(page, spacing), '10,6');
    assert.equal(await press(page, angle), '0,2');
    const distance = await axNode(page, `#${spacing.result}`);
    assert.deepEqual([distance.name, distance.value], [labelText(spacing.result), '10,6']);
    const vertical = await axNode(page, `#${angle.result}`);
    assert.equal(vertical.name, 'Пределы от 2 до 14 минут');
    assert.notEqual(vertical.ignored, true);
    assertClean(page);
    await context.close();
  });

  test('each result announced when written, the same one again too, with its name', async () => {
    const context = await session.browser.newContext({ locale: 'ru-RU', viewport: { width: 800, height: 600 } });
    const page = await openPage(context);
    const region = await axNode(page, '#Announce');
    assert.deepEqual([region.role, region.live], ['status', 'polite']);
    // Every addition to the live region, which is what a reader speaks.
    await page.evaluate(() => {
      window.spoken = [];
      new MutationObserver((records) => {
        for (const record of records) {
          for (const node of record.addedNodes) window.spoken.push(node.textContent);
        }
      }).observe(document.getElementById('Announce'), { childList: true, subtree: true, characterData: true });
    });
    const names = {
      spacing: 'Расстояние между створными знаками, км', angle: 'Пределы от 2 до 14 минут',
    };
    const expected = [];
    for (const row of [spacing, spacing, angle, angle]) {
      const text = await press(page, row);
      expected.push(`${names[row.name]}: ${text}`);
      await page.waitForFunction((count) => window.spoken.length >= count, expected.length);
    }
    assert.deepEqual(await page.evaluate(() => window.spoken), expected);
    // The region is not empty in the tree: a reader has something to say.
    const spoken = await page.evaluate(() => document.getElementById('Announce').textContent);
    assert.equal(spoken, expected.at(-1));
    // The track's sentence below the window is a region of its own, said
    // when it changes, not mixed into the results'.
    const sentence = await axNode(page, '#TrackSentence');
    assert.deepEqual([sentence.role, sentence.live], ['status', 'polite']);
    assert.match(await page.textContent('#TrackSentence'), /^Вертикальный угол/);
    // A fault is no result: nothing announced but the dialog.
    await page.fill(`#${spacing.inputs[0].control}`, 'x');
    await page.click(`#${spacing.button}`);
    const fault = await axNode(page, '#Fault');
    assert.deepEqual([fault.role, fault.name, fault.description],
      ['alertdialog', 'Stvor', "'x' is not a valid floating point value."]);
    assert.equal(await page.getAttribute('#FaultText', 'lang'), 'en');
    assert.equal((await page.evaluate(() => window.spoken)).length, expected.length);
    assertClean(page);
    await context.close();
  });
});

describe('axe-core', () => {
  const kScreens = [
    ['desktop', { viewport: { width: 1024, height: 768 } }],
    ['phone', { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true }],
  ];
  for (const [screen, options] of kScreens) {
    for (const palette of ['day', 'dusk', 'night']) {
      test(`${screen}, ${palette}: no violation at the start, after both results, with a fault open`, async () => {
        const context = await session.browser.newContext({ locale: 'ru-RU', ...options });
        const page = await openPage(context);
        await page.click(`.palette input[value="${palette}"]`);
        assert.deepEqual(await axeViolations(page), [], 'at the start');
        for (const row of kCalculations) await press(page, row);
        await page.waitForSelector('#Track:not([hidden])');
        assert.deepEqual(await axeViolations(page), [], 'after both results, the track drawn');
        await page.click('.track-details summary');
        assert.deepEqual(await axeViolations(page), [], "with the track's table open");
        await page.fill(`#${spacing.inputs[1].control}`, '0');
        await page.fill(`#${spacing.inputs[2].control}`, 'x');
        await page.click(`#${spacing.button}`);
        assert.equal(await page.textContent('#FaultText'), 'Floating point division by zero.');
        assert.deepEqual(await axeViolations(page), [], 'with the fault open');
        await context.close();
      });
    }
  }
});
