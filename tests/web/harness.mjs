// What every browser test of the page shares: Debian's Chromium driven by
// playwright-core, the page under test and its layout table, a record of
// every request, script error and policy violation of a page, and the
// command line whose results the page must match.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { delimiter, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (the wasm preset's CTest sets it)`);
  return value;
}

// The system's Chromium: STVOR_CHROMIUM, else chromium on the PATH. No
// browser is ever downloaded.
export function chromiumPath() {
  if (process.env.STVOR_CHROMIUM) return process.env.STVOR_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(dir, name);
      if (existsSync(path)) return path;
    }
  }
  throw new Error('no chromium on the PATH (Debian: chromium); or set STVOR_CHROMIUM');
}

export const pagePath = () => required('STVOR_PAGE');
export const pageUrl = () => pathToFileURL(pagePath()).href;
export const layout = () => JSON.parse(readFileSync(required('STVOR_LAYOUT'), 'utf8'));

export const kFaultTitle = 'Stvor';

// The layout table, where the tests' environment names it (a script that
// only starts the browser needs none).
const table = process.env.STVOR_LAYOUT ? layout() : { controls: [], calculations: [] };

// The window's tab cycle, from the layout table: its controls in tab order.
export const kCycle = table.controls.filter((c) => c.tabOrder >= 0)
  .sort((a, b) => a.tabOrder - b.tabOrder).map((c) => c.name);

// The calculations as the tables give them: each one's button, its result
// control and its inputs, by the command line's names.
export const kCalculations = table.calculations;
export const calculation = (name) => kCalculations.find((c) => c.name === name);
// The window's two: the distance between the marks, and the vertical angle
// that reads it.
export const spacing = calculation('spacing');
export const angle = calculation('angle');
// The text of the control that a label of the layout names, or null.
export const labelText = (control) => {
  const label = table.controls.find((c) => c.names === control);
  return label ? label.text : null;
};
export const controlText = (name) => table.controls.find((c) => c.name === name).text;

export async function launch(args = []) {
  return chromium.launch({ executablePath: chromiumPath(), args });
}

// One browser for the tests of a file, started before them and closed after
// them; with `contextOptions`, one context in it too. The fields are there
// once the file's tests run.
export function browserForTheFile(contextOptions = null) {
  const session = { browser: null, context: null };
  before(async () => {
    session.browser = await launch();
    if (contextOptions) session.context = await session.browser.newContext(contextOptions);
  });
  after(async () => session.browser && session.browser.close());
  return session;
}

// Waits until the page is ready: its core started (data-ready) and its
// palette, layout and first focus in place (data-layout), after a load or a
// reload.
export async function ready(page) {
  await page.waitForSelector('html[data-ready][data-layout]', { state: 'attached' });
}

// A page of `context` at `url`, ready for its first calculation, with a
// record of what it asked for and what went wrong in it.
export async function openPage(context, url = pageUrl()) {
  const page = await context.newPage();
  const record = { requests: [], errors: [] };
  page.on('request', (request) => record.requests.push(request.url()));
  page.on('pageerror', (error) => record.errors.push(`script error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') {
      record.errors.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  await page.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      console.error(`policy violation: ${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  await page.goto(url);
  await ready(page);
  page.stvorRecord = record;
  return page;
}

// No script error, no policy violation, and no request but for the page's
// own files: the page itself from disk, or its own origin over http.
export function assertClean(page, origin = null) {
  const record = page.stvorRecord;
  assert.deepEqual(record.errors, [], 'script errors or policy violations');
  for (const url of record.requests) {
    const parsed = new URL(url);
    const own = origin ? parsed.origin === origin : parsed.protocol === 'file:' && url === pageUrl();
    assert.ok(own || parsed.protocol === 'data:', `request to another place: ${url.slice(0, 120)}`);
  }
}

export async function focusedId(page) {
  return page.evaluate(() => document.activeElement && document.activeElement.id);
}

export async function selection(page, id) {
  return page.$eval(`#${id}`, (e) => [e.selectionStart, e.selectionEnd, e.value.length]);
}

// Every field's text and every result's, by control name.
export async function fields(page) {
  return page.evaluate(() => {
    const texts = {};
    for (const control of document.querySelectorAll('#Form1 input, #Form1 [data-result-of]')) {
      texts[control.id] = control instanceof HTMLInputElement ? control.value : control.textContent;
    }
    return texts;
  });
}

// The text a result control shows now.
export async function resultText(page, calculationRow) {
  return page.$eval(`#${calculationRow.result}`,
    (e) => (e instanceof HTMLInputElement ? e.value : e.textContent));
}

// Presses a calculation's button with the mouse and gives back what its
// result control shows then.
export async function press(page, calculationRow) {
  await page.click(`#${calculationRow.button}`);
  return resultText(page, calculationRow);
}

// Replaces a field's text as a person would: click, select all, type.
export async function typeInto(page, id, text) {
  await page.click(`#${id}`);
  await page.keyboard.press('Control+A');
  if (text === '') await page.keyboard.press('Delete');
  else await page.keyboard.type(text);
}

// The fault dialog's caption and text, or null when none is open.
export async function openFault(page) {
  return page.evaluate(() => {
    const dialog = document.getElementById('Fault');
    if (!dialog.open) return null;
    return {
      role: dialog.getAttribute('role'),
      caption: document.getElementById('FaultCaption').textContent,
      text: document.getElementById('FaultText').textContent,
    };
  });
}

// stvor-cli's answers for many cases at once, through its batch mode: one
// line each, a result or "error: " and the message. The native build's
// program when STVOR_REFERENCE_CLI names one, else this build's under Node.
export function cliBatch(command, cases, mark) {
  const input = cases.map((operands) => `${operands.join('\t')}\n`).join('');
  const reference = process.env.STVOR_REFERENCE_CLI;
  const [program, args] = reference && existsSync(reference)
    ? [reference, []]
    : [process.execPath, [required('STVOR_CLI')]];
  const result = spawnSync(program, [...args, '--decimal-mark', mark, command], {
    input, encoding: 'utf8', env: { ...process.env, LC_ALL: 'C' },
  });
  if (result.status !== 0 && result.status !== 1) {
    throw new Error(`stvor-cli failed: ${result.stderr}`);
  }
  const lines = result.stdout.split('\n');
  lines.pop();
  assert.equal(lines.length, cases.length, 'one answer per case');
  return lines;
}

const axeSource = () => readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// axe-core's violations in the page as it is now: every rule of its own,
// those for WCAG 2.2's target size included.
export async function axeViolations(page) {
  await page.evaluate(axeSource());
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, { rules: { 'target-size': { enabled: true } } });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  return violations;
}

// What a screenshot of the page (or of one element of it, `shown`) shows:
// the share of white or light grey pixels, the mean luminance, and the share
// of pixels more blue or green than red (none in an amber or red palette).
export async function looks(page, shown = page) {
  const png = (await shown.screenshot()).toString('base64');
  const decoder = await page.context().newPage();
  try {
    return await decoder.evaluate(async (data) => {
      const blob = await (await fetch(`data:image/png;base64,${data}`)).blob();
      const bitmap = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const linear = (c) => { const v = c / 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
      let light = 0;
      let cool = 0;
      let sum = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        const y = 0.2126 * linear(pixels[i]) + 0.7152 * linear(pixels[i + 1]) + 0.0722 * linear(pixels[i + 2]);
        sum += y;
        // White or light grey; amber and red text are no light area.
        if (Math.min(pixels[i], pixels[i + 1], pixels[i + 2]) > 150) ++light;
        if (Math.max(pixels[i + 1], pixels[i + 2]) > pixels[i] + 8) ++cool;
      }
      const count = pixels.length / 4;
      return { lightShare: light / count, meanLuminance: sum / count, coolShare: cool / count };
    }, png);
  } finally {
    await decoder.close();
  }
}

export { execFileSync };
