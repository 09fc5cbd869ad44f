// What every browser test of the page shares: Debian's Chromium driven by
// playwright-core, the page under test and its layout table, a record of
// every request, script error and policy violation of a page, and the
// command line whose results the page must match.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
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
export const kCycle = ['Edit1', 'Edit2', 'Edit3', 'Button1', 'Edit4', 'Edit5', 'Edit6', 'Edit7',
  'Button2', 'Edit8'];

export async function launch() {
  return chromium.launch({ executablePath: chromiumPath() });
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
  await page.waitForSelector('html[data-ready]');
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

export async function fields(page) {
  return page.evaluate(() => {
    const texts = {};
    for (let i = 1; i <= 8; ++i) texts[`Edit${i}`] = document.getElementById(`Edit${i}`).value;
    texts.Label11 = document.getElementById('Label11').textContent;
    return texts;
  });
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

export { execFileSync };
