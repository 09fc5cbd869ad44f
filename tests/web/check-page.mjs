// Whether a built page works at all, as a release must show before it ships
// one: opened from disk in Chromium in Russian, the first calculation
// ("Расчет") on the fields as they open gives 10,6, and neither the loading
// nor the click gives a script error or a console error (a runtime function
// that the core's JavaScript needs but the build left out shows only here,
// at the first click).
//   node tests/web/check-page.mjs STVOR_HTML
// prints one line, "ok: ..." or "FAIL: ...", and exits 0 or 1.
import { pathToFileURL } from 'node:url';
import { launch } from './harness.mjs';

const [file] = process.argv.slice(2);
if (!file) {
  console.error('usage: check-page.mjs STVOR_HTML');
  process.exit(2);
}

const errors = [];
let verdict;
const browser = await launch();
try {
  const context = await browser.newContext({ locale: 'ru-RU' });
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(`script error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console error: ${message.text()}`);
  });
  await page.goto(pathToFileURL(file).href);
  await page.waitForSelector('html[data-ready]', { timeout: 30000 });
  const before = await page.inputValue('#Edit8');
  await page.click('#Button1');
  // The click's answer: the result, or the fault dialog, or (with a dead
  // core) nothing but the error already recorded.
  await page.waitForFunction(
    (start) => document.getElementById('Edit8').value !== start ||
      document.getElementById('Fault').open,
    before, { timeout: 10000 }).catch(() => {});
  const result = await page.inputValue('#Edit8');
  const fault = await page.evaluate(() => document.getElementById('Fault').open &&
    document.getElementById('FaultText').textContent);
  if (errors.length) verdict = `FAIL: ${errors.join('; ')}`;
  else if (fault) verdict = `FAIL: "Расчет" showed the fault "${fault}"`;
  else if (result !== '10,6') verdict = `FAIL: "Расчет" gave "${result}", not 10,6`;
  else verdict = 'ok: the page loads and "Расчет" gives 10,6, with no script error';
} catch (error) {
  verdict = `FAIL: ${error.message.split('\n')[0]}${errors.length ? `; ${errors.join('; ')}` : ''}`;
} finally {
  await browser.close();
}
console.log(`${verdict} (${file})`);
process.exit(verdict.startsWith('ok') ? 0 : 1);
