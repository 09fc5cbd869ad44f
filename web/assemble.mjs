// Puts the page together: the controls and their places from the window's
// layout table, the style, the core (JavaScript with its WebAssembly inside)
// and the page's script in one file, stvor.html, under a Content-Security-
// Policy that admits exactly its own inline script and style (by their
// SHA-256) and WebAssembly, and nothing from anywhere else. Beside it, the
// files a web server offers for installing the page and using it offline:
// the manifest, the service worker and the icons.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

function options(argv) {
  const named = {};
  for (let i = 0; i < argv.length; i += 2) named[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const name of ['layout', 'core', 'page-dir', 'icons', 'version', 'out']) {
    if (!named[name]) throw new Error(`assemble: --${name} missing`);
  }
  return named;
}

const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;')
  .replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const sha256 = (text) => createHash('sha256').update(text, 'utf8').digest('base64');
// Text for a template's place holder, taken literally.
const fill = (template, values) => template.replace(/@([A-Z_]+)@/g, (whole, name) => {
  if (!(name in values)) throw new Error(`assemble: no value for ${whole}`);
  return values[name];
});

// The program's title, as the window derives it from Stvor.exe.
const kTitle = 'Stvor';

// The controls in reading order, for the narrow screen and for a reader: row
// by row from the top, as the window shows them, each field after the label
// that names it, so that each result follows the button that computes it
// (Edit8 right below Button1, Label10 and Label11 right below Button2). The
// tab cycle is the window's own all the same: the script keeps it.
function readingOrder(controls) {
  const namedBy = new Map(controls.filter((c) => c.names).map((c) => [c.names, c]));
  const rows = controls.filter((c) => !c.names).map((c) => {
    const label = namedBy.get(c.name);
    return { top: Math.min(c.top, label ? label.top : c.top), left: c.left, members: label ? [label, c] : [c] };
  });
  rows.sort((a, b) => a.top - b.top || a.left - b.left);
  return rows.flatMap((row) => row.members);
}

// What each calculation shows its result in, and the name of that result for
// a reader: the text of the label that names its field or, for a result that
// no label names, of the label on the row above it (the limits above the
// vertical angle).
function resultNames(layout) {
  const byName = new Map(layout.controls.map((c) => [c.name, c]));
  return new Map(layout.calculations.map((calculation) => {
    const result = byName.get(calculation.result);
    if (!result) throw new Error(`assemble: no control ${calculation.result}`);
    const naming = layout.controls.find((c) => c.names === result.name) ||
      layout.controls.filter((c) => c.kind === 'label' && !c.names && c.top < result.top)
        .sort((a, b) => b.top - a.top)[0];
    if (!naming) throw new Error(`assemble: nothing names ${result.name}`);
    return [result.name, naming];
  }));
}

function controlHtml(control, calculations, named) {
  const id = escapeHtml(control.name);
  const text = escapeHtml(control.text);
  const runs = calculations.find((c) => c.button === control.name);
  const shows = calculations.find((c) => c.result === control.name);
  const resultOf = shows ? ` data-result-of="${escapeHtml(shows.name)}"` : '';
  switch (control.kind) {
  case 'edit':
    // Any text at all, as the window's fields take it (a text is judged only
    // when a calculation reads it): no number field, which would refuse
    // letters and rewrite the mark. The ordinary keyboard, since a numeric
    // one lacks the minus or the letter E on many phones. The page keeps the
    // texts across a reload itself, without the browser's suggestions.
    return `<input id="${id}" class="control edit" type="text" value="${text}" data-tab-order="${control.tabOrder}"` +
      `${resultOf} inputmode="text" autocomplete="off" autocapitalize="off" autocorrect="off" spellcheck="false">`;
  case 'button':
    if (!runs) throw new Error(`assemble: ${control.name} runs no calculation`);
    return `<button id="${id}" class="control" type="button" data-tab-order="${control.tabOrder}"` +
      ` data-calculation="${escapeHtml(runs.name)}">${text}</button>`;
  default:
    if (control.names) {
      return `<label id="${id}" class="control label" for="${escapeHtml(control.names)}">${text}</label>`;
    }
    if (shows) {
      // A result that is a caption: named by its label for a reader; the
      // page's own announcement speaks it when it is written.
      return `<output id="${id}" class="control label result"${resultOf} aria-live="off"` +
        ` aria-labelledby="${escapeHtml(named.get(control.name).name)}">${text}</output>`;
    }
    return `<span id="${id}" class="control label">${text}</span>`;
  }
}

// The window's layout: each control's place and size in units of the
// window's font (11 px in the window), so that a larger text, the user's or
// a touch screen's, scales the window as a whole; a label's size is that of
// its text, so only its place is given.
function positions(controls, fontHeight) {
  const em = (px) => `calc(${px}em / ${fontHeight})`;
  const at = (c) => `:root[data-layout="window"] #${c.name}`;
  return controls.map((c) => c.kind === 'label'
    ? `${at(c)} { margin: ${em(c.top)} 0 0 ${em(c.left)}; }`
    : `${at(c)} { margin: ${em(c.top)} 0 0 ${em(c.left)}; width: ${em(c.width)}; height: ${em(c.height)}; }`)
    .join('\n');
}

function main() {
  const args = options(process.argv.slice(2));
  const layout = JSON.parse(readFileSync(args.layout, 'utf8'));
  const pageDir = args['page-dir'];
  const read = (name) => readFileSync(join(pageDir, name), 'utf8');

  // The client area of the window at its stored outer size: the classic
  // frame (4 px each side) and title bar (19 px) taken off; the controls'
  // extent fits inside it, as in the window.
  const clientWidth = layout.width - 8;
  const clientHeight = layout.height - 27;

  const fontHeight = -layout.fontHeight;
  // The track panel's style and script follow the window's.
  const style = fill(read('stvor.css') + read('track.css'), {
    FONT_HEIGHT: String(fontHeight),
    WINDOW_WIDTH: String(layout.width),
    WINDOW_HEIGHT: String(layout.height),
    CLIENT_WIDTH: String(clientWidth),
    CLIENT_HEIGHT: String(clientHeight),
    POSITIONS: positions(layout.controls, fontHeight),
  });
  const named = resultNames(layout);
  // What the script knows of the calculations: each one's button, its result
  // control and that result's name, in the order of the core's table.
  const calculations = layout.calculations.map((c) => ({
    name: c.name, button: c.button, result: c.result, resultName: named.get(c.result).text,
  }));
  const core = readFileSync(args.core, 'utf8');
  // The core's loader would first try to fetch its own inline WebAssembly,
  // which the policy forbids; with no fetch in its scope it decodes it.
  const script = `const StvorCore = (function (fetch) {\n${core}\nreturn StvorCore;\n})(undefined);\n` +
    fill(read('stvor.js'), {
      TITLE: kTitle,
      CLIENT_WIDTH: String(clientWidth),
      FONT_HEIGHT: String(fontHeight),
      CALCULATIONS: JSON.stringify(calculations).replace(/</g, '\\u003c'),
    }) + read('track.js');
  if (script.includes('</script')) throw new Error('assemble: the script would end its element');

  const csp = [
    "default-src 'none'",
    `script-src 'sha256-${sha256(script)}' 'wasm-unsafe-eval'`,
    `style-src 'sha256-${sha256(style)}'`,
    "img-src 'self' data:",
    "manifest-src 'self'",
    "worker-src 'self'",
    "base-uri 'none'",
    "form-action 'none'",
  ].join('; ');

  const favicon = readFileSync(join(args.icons, 'stvor-32x32.png')).toString('base64');
  const html = fill(read('stvor.html.in'), {
    CSP: csp,
    VERSION: escapeHtml(args.version),
    CAPTION: escapeHtml(layout.caption),
    TITLE: escapeHtml(kTitle),
    FAVICON: `data:image/png;base64,${favicon}`,
    STYLE: style,
    CONTROLS: readingOrder(layout.controls)
      .map((control) => controlHtml(control, layout.calculations, named)).join('\n'),
    SCRIPT: script,
  });
  const out = args.out;
  writeFileSync(join(out, 'stvor.html'), html);

  mkdirSync(join(out, 'icons'), { recursive: true });
  const icons = [32, 128, 256].map((size) => `icons/stvor-${size}x${size}.png`);
  for (const icon of icons) copyFileSync(join(args.icons, icon.replace('icons/', '')), join(out, icon));
  const manifest = {
    name: layout.caption,
    short_name: kTitle,
    lang: 'ru',
    start_url: 'stvor.html',
    scope: './',
    display: 'standalone',
    background_color: '#d4d0c8',
    theme_color: '#d4d0c8',
    icons: [32, 128, 256].map((size) => ({
      src: `icons/stvor-${size}x${size}.png`, sizes: `${size}x${size}`, type: 'image/png',
    })),
  };
  writeFileSync(join(out, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 2)}\n`);
  const pageHash = createHash('sha256').update(html).digest('hex').slice(0, 16);
  writeFileSync(join(out, 'sw.js'), fill(read('sw.js'), {
    VERSION: args.version,
    PAGE_HASH: pageHash,
    FILES: JSON.stringify(['stvor.html', 'manifest.webmanifest', ...icons]),
  }));
}

main();
