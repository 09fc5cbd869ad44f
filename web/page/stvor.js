// The page as the main window: it moves texts between its fields and the
// core and never computes with a number itself; the keyboard between the
// controls as the window has it; the fault dialog; the decimal mark of the
// browser's language. Around the window: its layout for the screen at hand,
// the palettes, the texts kept across a reload, and the notice of a new
// version.
(function () {
  'use strict';

  // The window derives its title from its file, Stvor.exe; the page shows
  // the same one on every fault.
  const kTitle = '@TITLE@';
  // The table of calculations, in the core's order: each one's button, the
  // control that shows its result, and that result's name for a reader.
  const kCalculations = @CALCULATIONS@;
  // The width of the window's client area in units of its font.
  const kClientWidthEm = @CLIENT_WIDTH@ / @FONT_HEIGHT@;

  const root = document.documentElement;
  const byId = (id) => document.getElementById(id);
  const form = byId('Form1');
  const controls = Array.from(form.querySelectorAll('.control'));
  // The tab cycle: the controls in the layout's tab order, which is not their
  // order in the page (that is the order of the rows).
  const cycle = controls.filter((c) => c.dataset.tabOrder !== undefined).sort(
    (a, b) => Number(a.dataset.tabOrder) - Number(b.dataset.tabOrder));
  const fieldsOfPage = controls.filter((c) => c instanceof HTMLInputElement);
  const dialog = byId('Fault');
  const faultText = byId('FaultText');
  const faultOk = byId('FaultOk');
  const announcer = byId('Announce');
  let focusBeforeFault = null;
  // The control of the window that had the focus last: a click on the
  // window's background, or on anything outside it, leaves it the window's
  // focus, as in the window, from which Tab goes on.
  let windowFocus = null;

  // Without WebAssembly there is no core: the page says so in place of the
  // window rather than show buttons that do nothing.
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    byId('NoWasm').hidden = false;
    return;
  }
  form.hidden = false;

  // A result said aloud each time it is written, the same one again too,
  // with the name of what it is: a new node in the live region each time.
  // The page's notices go the same way.
  const resultNames = new Map(kCalculations.map((c) => [c.result, c.resultName]));
  function say(text) {
    const line = document.createElement('span');
    line.textContent = text;
    announcer.replaceChildren(line);
  }
  function announce(name, text) {
    say(`${resultNames.get(name)}: ${text}`);
  }

  // What the core sees of the page: the texts by element id.
  const page = {
    read(name) {
      return byId(name).value;
    },
    write(name, text) {
      const control = byId(name);
      if (control instanceof HTMLInputElement) {
        if (control.value !== text) control.value = text;
        keepFields();
      } else if (control.textContent !== text) {
        control.textContent = text;
      }
      if (resultNames.has(name)) {
        announce(name, text);
        // The result in view, wherever its button was: on a small screen it
        // may lie below the edge.
        control.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      }
    },
    reportFault,
    decimalMark,
  };

  // The core starts first: its WebAssembly compiles while the page lays
  // itself out.
  let started = null;
  const core = StvorCore({ page: page }).then((module) => {
    module._stvor_read_decimal_mark();
    window.addEventListener('languagechange', () => module._stvor_read_decimal_mark());
    started = module;
    root.dataset.ready = '';
    return module;
  }, (error) => {
    // A browser that has WebAssembly but cannot run this one.
    form.hidden = true;
    byId('NoWasm').hidden = false;
    throw error;
  });

  // Keeps a setting of the page in the browser's `localStorage` or
  // `sessionStorage`; where the browser keeps nothing (storage switched off,
  // where even asking for it throws), the page does without.
  function stored(storageName, key, value) {
    try {
      const storage = window[storageName];
      if (value === undefined) return storage.getItem(key);
      storage.setItem(key, value);
    } catch (e) {
      // No storage: nothing kept.
    }
    return null;
  }

  // --- The texts typed, kept across a reload and Back in this tab, as the
  // browser keeps a form's (its own keeping is off, with its suggestions).
  // Only a reload or a return brings them back: a new visit starts with the
  // window's texts and asks the storage for nothing.
  const kFieldsKey = `stvor.fields:${location.pathname}`;
  function keepFields() {
    const texts = {};
    for (const field of fieldsOfPage) texts[field.id] = field.value;
    stored('sessionStorage', kFieldsKey, JSON.stringify(texts));
  }
  (function restoreFields() {
    const [visit] = performance.getEntriesByType('navigation');
    if (visit && visit.type !== 'reload' && visit.type !== 'back_forward') return;
    let texts = null;
    try {
      texts = JSON.parse(stored('sessionStorage', kFieldsKey) || 'null');
    } catch (e) {
      texts = null;
    }
    if (!texts || typeof texts !== 'object') return;
    for (const field of fieldsOfPage) {
      if (typeof texts[field.id] === 'string') field.value = texts[field.id];
    }
  })();
  form.addEventListener('input', keepFields);

  // --- Palettes: the user's choice, kept, else the system's light or dark.
  const kPaletteKey = 'stvor.palette';
  const kPalettes = ['day', 'dusk', 'night'];
  const darkScheme = window.matchMedia('(prefers-color-scheme: dark)');
  const themeColour = document.querySelector('meta[name="theme-color"]');
  // The choice made in this page, which holds where the browser keeps none.
  let chosenHere = null;
  function applyPalette() {
    const chosen = stored('localStorage', kPaletteKey) || chosenHere;
    const palette = kPalettes.includes(chosen) ? chosen : (darkScheme.matches ? 'dusk' : 'day');
    if (root.dataset.palette !== palette) root.dataset.palette = palette;
    for (const radio of document.querySelectorAll('input[name="palette"]')) {
      radio.checked = radio.value === palette;
    }
    // The browser's own frame in the palette's face, once the page is drawn
    // (reading the style sooner would hold up the start).
    requestAnimationFrame(() => {
      themeColour.content = getComputedStyle(root).getPropertyValue('--face').trim();
    });
  }
  darkScheme.addEventListener('change', applyPalette);
  byId('Palette').addEventListener('change', (event) => {
    if (kPalettes.includes(event.target.value)) {
      chosenHere = event.target.value;
      stored('localStorage', kPaletteKey, chosenHere);
    }
    applyPalette();
  });
  window.addEventListener('storage', (event) => {
    if (event.key === kPaletteKey) applyPalette();
  });
  applyPalette();

  // --- Layout: the window where it fits the screen with every text in its
  // place, else the column. A larger text (the browser's text size, its
  // minimum font size, a wider spacing of letters and lines, a font wider
  // than the window's) either scales the window with it or, where the texts
  // would no longer fit their places, gives the column, never an overlap.
  function overlaps(a, b) {
    return a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 &&
      b.top < a.bottom - 0.5;
  }
  function windowFits() {
    const frame = form.getBoundingClientRect();
    if (frame.width > root.clientWidth + 0.5) return false;
    const boxes = controls.map((c) => c.getBoundingClientRect());
    for (let i = 0; i < controls.length; ++i) {
      const c = controls[i];
      // A caption cut short, or a field too low for its text.
      if (c.scrollHeight > c.clientHeight + 1) return false;
      if (!(c instanceof HTMLInputElement) && c.scrollWidth > c.clientWidth + 1) return false;
      if (boxes[i].right > frame.right + 0.5 || boxes[i].bottom > frame.bottom + 0.5) return false;
      for (let j = i + 1; j < controls.length; ++j) if (overlaps(boxes[i], boxes[j])) return false;
    }
    return true;
  }
  function chooseLayout() {
    // Measuring the window's layout may shorten the page for a moment; the
    // page keeps its place all the same. (Before its first layout it has no
    // place, and asking would lay out the column for nothing.)
    const place = root.dataset.layout ? [window.scrollX, window.scrollY] : null;
    // Each change of the attribute has the whole page's style worked out
    // anew: none where it stays.
    const setLayout = (layout) => {
      if (root.dataset.layout !== layout) root.dataset.layout = layout;
    };
    setLayout('window');
    // The browser's minimum font size enlarges the text but not the places
    // measured in it; the window then takes the text's size as its own.
    if (form.style.fontSize) form.style.fontSize = '';
    const style = getComputedStyle(form);
    const em = parseFloat(style.minWidth) / kClientWidthEm;
    if (parseFloat(style.fontSize) > em + 0.01) form.style.fontSize = style.fontSize;
    setLayout(windowFits() ? 'window' : 'column');
    if (place && (window.scrollX !== place[0] || window.scrollY !== place[1])) {
      window.scrollTo(place[0], place[1]);
    }
  }
  let layoutPending = false;
  function layoutSoon() {
    if (layoutPending) return;
    layoutPending = true;
    requestAnimationFrame(() => {
      layoutPending = false;
      chooseLayout();
    });
  }
  chooseLayout();
  window.addEventListener('resize', layoutSoon);
  if (typeof ResizeObserver === 'function') {
    const watch = new ResizeObserver(layoutSoon);
    for (const control of controls) watch.observe(control);
  }

  // A field reached by the keyboard, or as the first focus, has its whole
  // text selected, so that typing replaces it; one entered by a click or a
  // tap keeps the caret where it landed.
  function focusByKeyboard(control) {
    control.focus();
    if (control instanceof HTMLInputElement) control.select();
  }

  function moveFocus(from, step) {
    const at = cycle.indexOf(from);
    const start = at < 0 ? (step > 0 ? -1 : 0) : at;
    focusByKeyboard(cycle[(start + step + cycle.length) % cycle.length]);
  }

  form.addEventListener('focusin', (event) => {
    if (cycle.includes(event.target)) windowFocus = event.target;
  });

  function decimalMark() {
    // One character, as the browser's language writes it; a symbol of
    // several characters, or none, gives the full stop.
    try {
      const part = new Intl.NumberFormat(navigator.language)
        .formatToParts(1.5).find((p) => p.type === 'decimal');
      if (part && Array.from(part.value).length === 1) return part.value;
    } catch (e) {
      // A language the browser cannot format in: the full stop.
    }
    return '.';
  }

  function reportFault(text) {
    focusBeforeFault = document.activeElement;
    faultText.textContent = text;
    dialog.showModal();
    faultOk.focus();
  }

  // A click runs its calculation to the end before the page takes the next
  // event, as in the window; one before the core has started runs as soon
  // as it has. The core refuses a calculation it does not know.
  // After a calculation that ended without a fault, the page's other views
  // of the fields (the track panel) are told, with the core and the dialog.
  function run(module, name) {
    const index = kCalculations.findIndex((c) => c.name === name);
    if (!module._stvor_click(index)) throw new Error(`the core has no calculation "${name}"`);
    if (!dialog.open) {
      document.dispatchEvent(new CustomEvent('stvor-calculated', { detail: { core: module, reportFault } }));
    }
  }
  function click(name) {
    if (started) run(started, name);
    else core.then((module) => run(module, name));
  }
  // A clicked button keeps the focus, as in the window (some browsers leave
  // it where it was), so that the focus returns to it after a fault.
  for (const button of form.querySelectorAll('button[data-calculation]')) {
    button.addEventListener('click', (event) => {
      event.currentTarget.focus();
      click(event.currentTarget.dataset.calculation);
    });
  }

  document.addEventListener('keydown', (event) => {
    if (dialog.open) {
      if (event.key === 'Enter') {
        event.preventDefault();
        dialog.close();
      }
      return;
    }
    const focused = document.activeElement;
    // Keys are the window's while its controls have the focus, or nothing
    // has (a click on the background): then the window's focus stays where
    // it was. Outside the window (its palette, a notice) they are the
    // browser's.
    const inWindow = cycle.includes(focused);
    if (!inWindow && focused && focused !== document.body) return;
    const control = inWindow ? focused : windowFocus;
    const onButton = inWindow && focused instanceof HTMLButtonElement;
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey) {
      event.preventDefault();
      moveFocus(control, event.shiftKey ? -1 : 1);
    } else if (event.key === 'Enter') {
      // A button runs on Enter only with no Shift, Ctrl or Alt held; in a
      // field Enter runs nothing.
      event.preventDefault();
      if (onButton && !event.shiftKey && !event.ctrlKey && !event.altKey) {
        focused.click();
      }
    } else if (onButton && !event.altKey) {
      if (event.key === 'ArrowRight' || event.key === 'ArrowDown') {
        event.preventDefault();
        moveFocus(focused, 1);
      } else if (event.key === 'ArrowLeft' || event.key === 'ArrowUp') {
        event.preventDefault();
        moveFocus(focused, -1);
      }
    }
  });

  faultOk.addEventListener('click', () => dialog.close());
  dialog.addEventListener('close', () => {
    const back = focusBeforeFault;
    focusBeforeFault = null;
    if (back && back.isConnected) focusByKeyboard(back);
  });

  focusByKeyboard(cycle[0]);

  // Served over http(s): installable and usable offline, and told when a
  // new version has arrived. Opened from a file, the page is all there is
  // and asks for nothing more.
  if (location.protocol === 'https:' || location.protocol === 'http:') {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    if ('serviceWorker' in navigator) {
      // A worker that takes over a page that already had one brings a new
      // version: it is in place once it controls the page, and the next
      // load shows it. Said once, in the window's style.
      let controlled = navigator.serviceWorker.controller !== null;
      const notice = byId('Update');
      navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (controlled) {
          notice.hidden = false;
          say(notice.querySelector('span').textContent);
        }
        controlled = true;
      });
      byId('UpdateReload').addEventListener('click', () => location.reload());
      byId('UpdateLater').addEventListener('click', () => {
        notice.hidden = true;
      });
      navigator.serviceWorker.register('sw.js').catch(() => {
        // No worker (a server without it): the page works on as it is.
      });
    }
  }
})();
