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

// The controls in reading order for the narrow screen and for a reader: the
// ones that take the focus in tab order, each field after the label that
// names it, and every other label after the control whose row it follows.
function readingOrder(controls) {
  const focusable = controls.filter((c) => c.tabOrder >= 0).sort((a, b) => a.tabOrder - b.tabOrder);
  const order = [];
  for (const control of focusable) {
    for (const label of controls) if (label.names === control.name) order.push(label);
    order.push(control);
  }
  const others = controls.filter((c) => c.kind === 'label' && !c.names)
    .sort((a, b) => a.top - b.top || a.left - b.left);
  for (const label of others) {
    const above = focusable.filter((c) => c.top <= label.top)
      .sort((a, b) => b.top - a.top || b.tabOrder - a.tabOrder)[0];
    let at = above ? order.indexOf(above) + 1 : order.length;
    while (at < order.length && order[at].kind === 'label' && !order[at].names) ++at;
    order.splice(at, 0, label);
  }
  return order;
}

function controlHtml(control) {
  const id = escapeHtml(control.name);
  const text = escapeHtml(control.text);
  switch (control.kind) {
  case 'edit':
    // Any text at all, as the window's fields take it (a text is judged only
    // when a calculation reads it): no number field, which would refuse
    // letters and rewrite the mark. The ordinary keyboard, since a numeric
    // one lacks the minus or the letter E on many phones.
    return `<input id="${id}" class="edit" type="text" value="${text}" data-tab-order="${control.tabOrder}"` +
      ' inputmode="text" autocomplete="off" autocapitalize="off" autocorrect="off" spellcheck="false">';
  case 'button':
    return `<button id="${id}" type="button" data-tab-order="${control.tabOrder}">${text}</button>`;
  default:
    if (control.names) {
      return `<label id="${id}" class="label" for="${escapeHtml(control.names)}">${text}</label>`;
    }
    // The result of the vertical angle is announced when it changes.
    const live = control.name === 'Label11' ? ' role="status" aria-live="polite"' : '';
    return `<span id="${id}" class="label"${live}>${text}</span>`;
  }
}

// Wide screens: each control's place and size in CSS pixels; a label's size
// is that of its text, so only its place is given.
function positions(controls) {
  return controls.map((c) => c.kind === 'label'
    ? `#${c.name} { left: ${c.left}px; top: ${c.top}px; }`
    : `#${c.name} { left: ${c.left}px; top: ${c.top}px; width: ${c.width}px; height: ${c.height}px; }`)
    .join('\n  ');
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

  // The track panel's style and script follow the window's.
  const style = fill(read('stvor.css') + read('track.css'), {
    WIDE: String(layout.width),
    CLIENT_WIDTH: String(clientWidth),
    CLIENT_HEIGHT: String(clientHeight),
    POSITIONS: positions(layout.controls),
  });
  const core = readFileSync(args.core, 'utf8');
  // The core's loader would first try to fetch its own inline WebAssembly,
  // which the policy forbids; with no fetch in its scope it decodes it.
  const script = `const StvorCore = (function (fetch) {\n${core}\nreturn StvorCore;\n})(undefined);\n` +
    fill(read('stvor.js'), { TITLE: kTitle }) + read('track.js');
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
    CONTROLS: readingOrder(layout.controls).map(controlHtml).join('\n'),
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
