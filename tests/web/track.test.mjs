// The track panel under the window: drawn after a calculation once both
// calculations' fields hold numbers, from the core's figures (the same as
// stvor-cli's track and rear-height), Edit6's point with the window's own
// result, the band of a good line and where the line leaves it, the
// sentence, the table behind the charts, a fault of the panel in the
// window's dialog, a phone's width, and one printed A4 page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import {
  angle, assertClean, browserForTheFile, looks, openFault, openPage, resultText, spacing, typeInto,
} from './harness.mjs';

// A calculation's field by its role, as the table of calculations names it.
const field = (row, role) => row.inputs.find((input) => input.role === role).control;
const spacingButton = `#${spacing.button}`;
const angleButton = `#${angle.button}`;

const session = browserForTheFile();
const shots = process.env.STVOR_WEB_SHOTS || '';
if (shots) mkdirSync(shots, { recursive: true });

async function drawn(page, action) {
  const done = page.evaluate(() => new Promise((resolve) => {
    document.addEventListener('stvor-track-drawn', () => resolve(), { once: true });
  }));
  await action();
  await done;
}

async function panel(page) {
  return page.evaluate(() => {
    const track = document.getElementById('Track');
    const rows = Array.from(track.querySelectorAll('tbody tr'))
      .map((row) => Array.from(row.children).map((cell) => cell.textContent));
    const observed = track.querySelector('#TrackObserved');
    return {
      hidden: track.hidden,
      state: track.dataset.state,
      sentence: document.getElementById('TrackSentence').textContent,
      rows,
      observedLabel: observed ? observed.nextElementSibling.textContent : null,
      band: track.querySelectorAll('.track-band').length,
      edges: Array.from(track.querySelectorAll('.track-edge-label')).map((e) => e.textContent),
      axes: Array.from(track.querySelectorAll('.track-axis')).map((e) => e.textContent),
      width: track.getBoundingClientRect().width,
      scrollWidth: document.documentElement.scrollWidth,
    };
  });
}

// The reference: stvor-cli's track of the same figures, 200 points and
// Edit6's distance, with the decimal comma.
function cli(args) {
  const reference = process.env.STVOR_REFERENCE_CLI;
  const [program, first] = reference && existsSync(reference)
    ? [reference, []] : [process.execPath, [process.env.STVOR_CLI]];
  const result = spawnSync(program, [...first, '--decimal-mark', ',', ...args],
    { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C' } });
  assert.equal(result.status, 0, result.stderr);
  return result.stdout.trimEnd().split('\n').map((line) => line.split('\t'));
}

test('nothing before both calculations have numbers; then the track, as stvor-cli has it', async () => {
  const context = await session.browser.newContext({ locale: 'ru-RU', viewport: { width: 900, height: 900 } });
  const page = await openPage(context);
  assert.equal((await panel(page)).hidden, true);
  // The spacing's field still holds its own name: the angle faults, and
  // nothing is drawn.
  await page.click(angleButton);
  assert.ok(await openFault(page));
  await page.keyboard.press('Enter');
  assert.equal((await panel(page)).hidden, true);
  await drawn(page, () => page.click(spacingButton));
  let shown = await panel(page);
  assert.equal(shown.hidden, false);
  assert.equal(shown.state, 'ok');
  const track = cli(['--points', '200', '--distance', '30', 'track', '30', '3', '100', '50', '20', '20', '10,6'])
    .map(([x, w, b, within]) => [x, w, b, within === 'yes' ? 'да' : 'нет']);
  assert.deepEqual(shown.rows.map(([x, ...rest]) => [x.replace(' (точка наблюдения)', ''), ...rest]), track);
  // Edit6's distance is the last grid point: marked there, with the window's result.
  assert.equal(shown.rows.at(-1)[0], '30,0 (точка наблюдения)');
  await drawn(page, () => page.click(angleButton));
  shown = await panel(page);
  assert.equal(await resultText(page, angle), '0,2');
  assert.equal(shown.observedLabel, '0,2′');
  assert.equal(shown.band, 1);
  assert.deepEqual(shown.axes, ['Расстояние от ПСЗ, км', 'Боковое уклонение, м',
    'Расстояние от ПСЗ, км', 'Вертикальный угол, мин']);
  // Within the band from the first point to 13,4 km; it leaves it there.
  assert.deepEqual(shown.edges, ['13,4']);
  const height = cli(['rear-height', '20', '20', '10,6', '30'])[0][0];
  assert.equal(height, '70,7');
  assert.equal(shown.sentence, 'Вертикальный угол в пределах от 2,0 до 14,0 мин на участке от 0,2 до 13,4 км ' +
    `от ПСЗ; чтобы на расстоянии 30,0 км угол был не меньше 2,0 мин, высота ЗСЗ должна быть не меньше ${height} м.`);
  if (shots) await page.screenshot({ path: `${shots}/track-wide.png`, fullPage: true });
  assertClean(page);
  await context.close();
});

test("Edit6's point between two grid points; a rear mark for 14′ at the range, too steep nearer", async () => {
  const context = await session.browser.newContext({ locale: 'en-US', viewport: { width: 900, height: 900 } });
  const page = await openPage(context);
  await typeInto(page, field(angle, 'distance'), '12.34');
  await typeInto(page, field(angle, 'rear'), '212.3');
  await drawn(page, () => page.click(spacingButton));
  await drawn(page, () => page.click(angleButton));
  const shown = await panel(page);
  assert.equal(shown.rows.length, 201);
  assert.equal(shown.observedLabel, `${await resultText(page, angle)}′`);
  assert.ok(shown.rows.some((row) => row[0] === '12.3 (точка наблюдения)'), 'the observed row');
  // 212,3 m is the height for 14′ at 30 km: nearer the line is steeper than 14′.
  assert.equal(shown.sentence, 'Вертикальный угол в пределах от 2.0 до 14.0 мин на участке 30.0 км от ПСЗ; ' +
    'чтобы на расстоянии 30.0 км угол был не меньше 2.0 мин, высота ЗСЗ должна быть не меньше 70.7 м.');
  assert.deepEqual(shown.edges, ['30.0']);
  assertClean(page);
  await context.close();
});

test("a fault of the track in the window's dialog; the panel cleared", async () => {
  const context = await session.browser.newContext({ locale: 'ru-RU', viewport: { width: 900, height: 900 } });
  const page = await openPage(context);
  await drawn(page, () => page.click(spacingButton));
  // No spacing: the angle has a result (3,4), the corridor divides by zero.
  await typeInto(page, field(angle, 'spacing'), '0');
  await drawn(page, () => page.click(angleButton));
  assert.equal(await resultText(page, angle), '3,4');
  assert.deepEqual(await openFault(page),
    { role: 'alertdialog', caption: 'Stvor', text: 'Floating point division by zero.' });
  await page.keyboard.press('Enter');
  const shown = await panel(page);
  assert.equal(shown.hidden, true);
  assert.equal(shown.state, 'fault');
  // A field that is no number again: nothing drawn, and no dialog of the panel's.
  await typeInto(page, field(angle, 'spacing'), '10,6');
  await drawn(page, () => page.click(angleButton));
  assert.equal((await panel(page)).hidden, false);
  await typeInto(page, field(spacing, 'deviation'), 'сто');
  await drawn(page, () => page.click(angleButton));
  assert.equal(await openFault(page), null);
  assert.equal((await panel(page)).state, 'empty');
  assertClean(page);
  await context.close();
});

test('the panel in each palette: the window\'s face; dusk and night dark, dim, amber or red', async () => {
  const context = await session.browser.newContext({ locale: 'ru-RU', viewport: { width: 900, height: 900 } });
  const page = await openPage(context);
  await drawn(page, () => page.click(spacingButton));
  await page.click('.track-details summary');
  const colours = () => page.evaluate(() => {
    const rgb = (e, p) => getComputedStyle(e)[p].match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
    const one = (s) => document.querySelector(s);
    return {
      face: rgb(document.body, 'backgroundColor'),
      panel: rgb(one('#Track'), 'backgroundColor'),
      chart: rgb(one('.track-chart'), 'backgroundColor'),
      table: rgb(one('.track-table'), 'backgroundColor'),
      texts: [['sentence', one('#TrackSentence'), 'color'], ['title', one('#TrackTitle'), 'color'],
        ['cell', one('.track-table td'), 'color'], ['axis', one('.track-axis'), 'fill'],
        ['edge', one('.track-edge-label') || one('.track-axis'), 'fill'],
        ['line', one('.track-angle') || one('.track-course'), 'stroke']]
        .map(([name, e, p]) => [name, rgb(e, p)]),
    };
  });
  await page.click('.palette input[value="day"]');
  const day = await colours();
  assert.deepEqual([day.panel, day.chart, day.table], [day.face, day.face, day.face]);
  for (const palette of ['dusk', 'night']) {
    await page.click(`.palette input[value="${palette}"]`);
    await drawn(page, () => page.click(angleButton));
    const seen = await colours();
    for (const [name, [r, g, b]] of [['panel', seen.panel], ['chart', seen.chart], ['table', seen.table]]) {
      assert.ok(Math.max(r, g, b) < 60, `${palette}: ${name} background rgb(${r}, ${g}, ${b})`);
    }
    for (const [name, [r, g, b]] of seen.texts) {
      assert.ok(r >= g && g >= b && b < 0.4 * r, `${palette}: ${name} rgb(${r}, ${g}, ${b})`);
      if (palette === 'night') assert.ok(g < 0.55 * r, `night: ${name} red, rgb(${r}, ${g}, ${b})`);
    }
    // The drawn panel as shown, its charts and open table among it.
    const shown = await looks(page, page.locator('#Track'));
    assert.ok(shown.lightShare < 0.002, `${palette}: ${(shown.lightShare * 100).toFixed(2)} % light pixels`);
    assert.ok(shown.meanLuminance < 0.03, `${palette}: mean luminance ${shown.meanLuminance.toFixed(3)}`);
    assert.ok(shown.coolShare < 0.001, `${palette}: ${(shown.coolShare * 100).toFixed(2)} % blue or green pixels`);
    if (shots) await page.screenshot({ path: `${shots}/track-${palette}.png`, fullPage: true });
  }
  assertClean(page);
  await context.close();
});

test("a phone's width: the charts fit, the table opens", async () => {
  const context = await session.browser.newContext({
    locale: 'ru-RU', viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true,
  });
  const page = await openPage(context);
  await drawn(page, () => page.tap(spacingButton));
  await drawn(page, () => page.tap(angleButton));
  const shown = await panel(page);
  assert.ok(shown.scrollWidth <= 360, `page ${shown.scrollWidth} px wide`);
  for (const box of await page.$$eval('.track-svg', (svgs) => svgs.map((s) => s.getBoundingClientRect().right))) {
    assert.ok(box <= 360, `a chart ends at ${box} px`);
  }
  await page.tap('.track-details summary');
  assert.ok(await page.isVisible('#TrackTable'));
  // Open, the table too stays within the screen.
  const opened = await panel(page);
  assert.ok(opened.scrollWidth <= 360, `page ${opened.scrollWidth} px wide with the table open`);
  if (shots) await page.screenshot({ path: `${shots}/track-phone.png`, fullPage: true });
  assertClean(page);
  await context.close();
});

test('print: one A4 page, black on white, with the date, from the night palette too', async () => {
  const context = await session.browser.newContext({ locale: 'ru-RU', viewport: { width: 900, height: 900 } });
  const page = await openPage(context);
  await page.click('.palette input[value="night"]');
  await drawn(page, () => page.click(spacingButton));
  await drawn(page, () => page.click(angleButton));
  await page.emulateMedia({ media: 'print' });
  const printed = await page.evaluate(() => ({
    date: getComputedStyle(document.getElementById('TrackDate')).display,
    dateText: document.getElementById('TrackDate').textContent,
    table: getComputedStyle(document.querySelector('.track-details')).display,
    body: getComputedStyle(document.body).backgroundColor,
    line: getComputedStyle(document.querySelector('.track-angle')).stroke,
    text: getComputedStyle(document.getElementById('TrackSentence')).color,
    panel: getComputedStyle(document.getElementById('Track')).backgroundColor,
    field: getComputedStyle(document.querySelector('#Form1 input')).color,
    bar: getComputedStyle(document.getElementById('Palette').parentElement).display,
  }));
  assert.equal(printed.date, 'block');
  assert.match(printed.dateText, /^Расчёт от \d\d\.\d\d\.\d{4}$/);
  assert.equal(printed.table, 'none');
  assert.equal(printed.body, 'rgb(255, 255, 255)');
  assert.equal(printed.line, 'rgb(0, 0, 0)');
  assert.equal(printed.text, 'rgb(0, 0, 0)');
  assert.equal(printed.panel, 'rgb(255, 255, 255)');
  assert.equal(printed.field, 'rgb(0, 0, 0)');
  assert.equal(printed.bar, 'none', 'the palette chooser printed');
  if (shots) await page.screenshot({ path: `${shots}/track-print.png`, fullPage: true });
  const pdf = (await page.pdf({ format: 'A4' })).toString('latin1');
  const pages = (pdf.match(/\/Type\s*\/Page(?!s)/g) || []).length;
  assert.equal(pages, 1, 'pages of the PDF');
  assertClean(page);
  await context.close();
});
