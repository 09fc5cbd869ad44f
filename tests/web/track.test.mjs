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
  assertClean, browserForTheFile, openFault, openPage, typeInto,
} from './harness.mjs';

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
  // Edit8 still holds its own name: Button2 faults, and nothing is drawn.
  await page.click('#Button2');
  assert.ok(await openFault(page));
  await page.keyboard.press('Enter');
  assert.equal((await panel(page)).hidden, true);
  await drawn(page, () => page.click('#Button1'));
  let shown = await panel(page);
  assert.equal(shown.hidden, false);
  assert.equal(shown.state, 'ok');
  const track = cli(['--points', '200', '--distance', '30', 'track', '30', '3', '100', '50', '20', '20', '10,6'])
    .map(([x, w, b, within]) => [x, w, b, within === 'yes' ? 'да' : 'нет']);
  assert.deepEqual(shown.rows.map(([x, ...rest]) => [x.replace(' (точка наблюдения)', ''), ...rest]), track);
  // Edit6's distance is the last grid point: marked there, with the window's result.
  assert.equal(shown.rows.at(-1)[0], '30,0 (точка наблюдения)');
  await drawn(page, () => page.click('#Button2'));
  shown = await panel(page);
  assert.equal(await page.textContent('#Label11'), '0,2');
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
  await typeInto(page, 'Edit6', '12.34');
  await typeInto(page, 'Edit4', '212.3');
  await drawn(page, () => page.click('#Button1'));
  await drawn(page, () => page.click('#Button2'));
  const shown = await panel(page);
  assert.equal(shown.rows.length, 201);
  assert.equal(shown.observedLabel, `${await page.textContent('#Label11')}′`);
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
  await drawn(page, () => page.click('#Button1'));
  // No spacing: the angle has a result (3,4), the corridor divides by zero.
  await typeInto(page, 'Edit8', '0');
  await drawn(page, () => page.click('#Button2'));
  assert.equal(await page.textContent('#Label11'), '3,4');
  assert.deepEqual(await openFault(page),
    { role: 'alertdialog', caption: 'Stvor', text: 'Floating point division by zero.' });
  await page.keyboard.press('Enter');
  const shown = await panel(page);
  assert.equal(shown.hidden, true);
  assert.equal(shown.state, 'fault');
  // A field that is no number again: nothing drawn, and no dialog of the panel's.
  await typeInto(page, 'Edit8', '10,6');
  await drawn(page, () => page.click('#Button2'));
  assert.equal((await panel(page)).hidden, false);
  await typeInto(page, 'Edit3', 'сто');
  await drawn(page, () => page.click('#Button2'));
  assert.equal(await openFault(page), null);
  assert.equal((await panel(page)).state, 'empty');
  assertClean(page);
  await context.close();
});

test("a palette's face and text restyle the panel: a dark one stays readable", async () => {
  const context = await session.browser.newContext({ locale: 'ru-RU', viewport: { width: 900, height: 900 } });
  const page = await openPage(context);
  await drawn(page, () => page.click('#Button1'));
  await page.evaluate(() => {
    document.documentElement.style.setProperty('--face', 'rgb(16, 16, 32)');
    document.documentElement.style.setProperty('--text', 'rgb(230, 230, 200)');
  });
  const colours = await page.evaluate(() => ({
    chart: getComputedStyle(document.querySelector('.track-chart')).backgroundColor,
    axis: getComputedStyle(document.querySelector('.track-axis')).fill,
    line: getComputedStyle(document.querySelector('.track-angle')).stroke,
    sentence: getComputedStyle(document.getElementById('TrackSentence')).color,
  }));
  assert.deepEqual(colours, { chart: 'rgb(16, 16, 32)', axis: 'rgb(230, 230, 200)',
    line: 'rgb(230, 230, 200)', sentence: 'rgb(230, 230, 200)' });
  if (shots) await page.screenshot({ path: `${shots}/track-dark.png`, fullPage: true });
  await context.close();
});

test("a phone's width: the charts fit, the table opens", async () => {
  const context = await session.browser.newContext({
    locale: 'ru-RU', viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true,
  });
  const page = await openPage(context);
  await drawn(page, () => page.tap('#Button1'));
  await drawn(page, () => page.tap('#Button2'));
  const shown = await panel(page);
  assert.ok(shown.scrollWidth <= 360, `page ${shown.scrollWidth} px wide`);
  for (const box of await page.$$eval('.track-svg', (svgs) => svgs.map((s) => s.getBoundingClientRect().right))) {
    assert.ok(box <= 360, `a chart ends at ${box} px`);
  }
  await page.tap('.track-details summary');
  assert.ok(await page.isVisible('#TrackTable'));
  if (shots) await page.screenshot({ path: `${shots}/track-phone.png`, fullPage: true });
  assertClean(page);
  await context.close();
});

test('print: one A4 page, black on white, with the date', async () => {
  const context = await session.browser.newContext({ locale: 'ru-RU', viewport: { width: 900, height: 900 } });
  const page = await openPage(context);
  await drawn(page, () => page.click('#Button1'));
  await drawn(page, () => page.click('#Button2'));
  await page.emulateMedia({ media: 'print' });
  const printed = await page.evaluate(() => ({
    date: getComputedStyle(document.getElementById('TrackDate')).display,
    dateText: document.getElementById('TrackDate').textContent,
    table: getComputedStyle(document.querySelector('.track-details')).display,
    body: getComputedStyle(document.body).backgroundColor,
    line: getComputedStyle(document.querySelector('.track-angle')).stroke,
    text: getComputedStyle(document.getElementById('TrackSentence')).color,
  }));
  assert.equal(printed.date, 'block');
  assert.match(printed.dateText, /^Расчёт от \d\d\.\d\d\.\d{4}$/);
  assert.equal(printed.table, 'none');
  assert.equal(printed.body, 'rgb(255, 255, 255)');
  assert.equal(printed.line, 'rgb(0, 0, 0)');
  assert.equal(printed.text, 'rgb(0, 0, 0)');
  if (shots) await page.screenshot({ path: `${shots}/track-print.png`, fullPage: true });
  const pdf = (await page.pdf({ format: 'A4' })).toString('latin1');
  const pages = (pdf.match(/\/Type\s*\/Page(?!s)/g) || []).length;
  assert.equal(pages, 1, 'pages of the PDF');
  assertClean(page);
  await context.close();
});
