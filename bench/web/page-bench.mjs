// The browser edition's budgets, measured in headless Chromium:
//   - the size of stvor.html, at most 150 KB;
//   - from navigation to the first possible calculation (the core started),
//     at most twice the time a blank page holding one input field takes to
//     be ready, both opened from disk in the same browser, alternating;
//   - one calculation in the page (a click on a button, through the core, the
//     result in its field), at most 1 ms;
//   - the track panel under the window, 200 points, ready (charts, sentence
//     and table in the page, laid out) within 16 ms of the click, a frame.
// Prints one table line per budget and exits 1 when one is missed.
//   node bench/web/page-bench.mjs build/wasm/web/stvor.html [rounds]
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = await import(
  pathToFileURL(join(here, '../../tests/web/node_modules/playwright-core/index.mjs')).href);
const { chromiumPath } = await import(pathToFileURL(join(here, '../../tests/web/harness.mjs')).href);

const [pagePath, roundsText] = process.argv.slice(2);
if (!pagePath) {
  console.error('usage: page-bench.mjs STVOR_HTML [ROUNDS]');
  process.exit(2);
}
const rounds = Number(roundsText || 15);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const folder = mkdtempSync(join(tmpdir(), 'stvor-page-bench-'));
const blank = join(folder, 'blank.html');
writeFileSync(blank, '<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>x</title>' +
  '</head><body><input id="Edit1" value="30" autofocus></body></html>');

// The moment, after navigation started, when a page is ready for its user:
// the blank page at DOMContentLoaded, ours when it says its core has started.
const kReadyProbe = () => {
  window.stvorBenchReady = new Promise((resolve) => {
    const stamp = () => resolve(performance.now());
    new MutationObserver(() => {
      if (document.documentElement.hasAttribute('data-ready')) stamp();
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
    document.addEventListener('DOMContentLoaded', () => {
      if (!document.getElementById('Form1')) stamp();
    });
  });
};

const browser = await chromium.launch({ executablePath: chromiumPath() });
const lines = [];
let missed = 0;
const line = (name, value, goal, met) => {
  if (!met) ++missed;
  lines.push(`${name.padEnd(46)} ${value.padStart(12)}   ${goal.padEnd(22)} ${met ? 'met' : 'MISSED'}`);
};
try {
  const context = await browser.newContext({ locale: 'ru-RU' });
  await context.addInitScript(kReadyProbe);
  const ready = { page: [], blank: [] };
  const page = await context.newPage();
  // One round of each unmeasured first, for the browser's own start-up.
  for (let round = -1; round < rounds; ++round) {
    for (const [key, path] of round % 2 ? [['page', pagePath], ['blank', blank]]
      : [['blank', blank], ['page', pagePath]]) {
      await page.goto('about:blank');
      await page.goto(pathToFileURL(path).href);
      const ms = await page.evaluate(() => window.stvorBenchReady);
      if (round >= 0) ready[key].push(ms);
    }
  }

  // Calculations: many clicks in a row, each a whole calculation with its
  // result written, timed inside the page.
  const perClick = await page.evaluate(() => {
    // Each button as the page knows it, with the control of its result.
    const result = { perClick: {}, shown: {} };
    for (const button of document.querySelectorAll('button[data-calculation]')) {
      const name = button.dataset.calculation;
      for (let i = 0; i < 100; ++i) button.click();
      const count = 2000;
      const start = performance.now();
      for (let i = 0; i < count; ++i) button.click();
      result.perClick[name] = (performance.now() - start) / count;
      const shown = document.querySelector(`[data-result-of="${name}"]`);
      result.shown[name] = shown instanceof HTMLInputElement ? shown.value : shown.textContent;
    }
    return result;
  });
  if (perClick.shown.spacing !== '10,6' || perClick.shown.angle !== '0,2') {
    throw new Error(`the calculations gave ${JSON.stringify(perClick.shown)}`);
  }

  // The track panel: from the click to the panel drawn and laid out, one
  // click at a time, each drawn before the next.
  const panelTimes = await page.evaluate(async (count) => {
    // The last calculation's button, the one that needs both results.
    const buttons = document.querySelectorAll('button[data-calculation]');
    const button = buttons[buttons.length - 1];
    const panel = document.getElementById('Track');
    const times = [];
    for (let i = 0; i < count; ++i) {
      const drawn = new Promise((resolve) => {
        document.addEventListener('stvor-track-drawn', resolve, { once: true });
      });
      const start = performance.now();
      button.click();
      await drawn;
      panel.getBoundingClientRect();
      times.push(performance.now() - start);
      await new Promise((resolve) => setTimeout(resolve, 0));
    }
    return { times, rows: panel.querySelectorAll('tbody tr').length };
  }, 5 + rounds * 4);
  if (panelTimes.rows !== 200) throw new Error(`the panel drew ${panelTimes.rows} rows, not 200`);
  const panelMs = median(panelTimes.times.slice(5));

  const size = statSync(pagePath).size;
  line('stvor.html size', `${(size / 1024).toFixed(1)} KiB`, '<= 150 KiB', size <= 150 * 1024);
  const pageMs = median(ready.page);
  const blankMs = median(ready.blank);
  line('navigation to first possible calculation', `${pageMs.toFixed(1)} ms`,
    `<= 2 x ${blankMs.toFixed(1)} ms (blank)`, pageMs <= 2 * blankMs);
  lines.push(`${'  ratio to the blank page, medians of'.padEnd(46)} ${String(rounds).padStart(12)}   ` +
    `${(pageMs / blankMs).toFixed(2)}`);
  for (const [name, ms] of Object.entries(perClick.perClick)) {
    line(`one calculation in the page (${name})`, `${(ms * 1000).toFixed(1)} us`, '<= 1 ms', ms <= 1);
  }
  line('track panel ready after the click (200 points)', `${panelMs.toFixed(2)} ms`, '<= 16 ms',
    panelMs <= 16);
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
console.log(`${'browser edition'.padEnd(46)} ${'measured'.padStart(12)}   ${'goal'.padEnd(22)}`);
for (const text of lines) console.log(text);
process.exit(missed ? 1 : 0);
