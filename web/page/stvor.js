// The page as the main window: it moves texts between its fields and the
// core and never computes with a number itself; the keyboard between the
// controls as the window has it; the fault dialog; the decimal mark of the
// browser's language.
(function () {
  'use strict';

  // The window derives its title from its file, Stvor.exe; the page shows
  // the same one on every fault.
  const kTitle = '@TITLE@';

  const byId = (id) => document.getElementById(id);
  // The tab cycle: the controls in the layout's tab order, which is also
  // their order in the page.
  const cycle = Array.from(document.querySelectorAll('[data-tab-order]')).sort(
    (a, b) => Number(a.dataset.tabOrder) - Number(b.dataset.tabOrder));
  const dialog = byId('Fault');
  const faultText = byId('FaultText');
  const faultOk = byId('FaultOk');
  let focusBeforeFault = null;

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

  // What the core sees of the page: the texts by element id.
  const page = {
    read(name) {
      return byId(name).value;
    },
    write(name, text) {
      const control = byId(name);
      if (control instanceof HTMLInputElement) {
        if (control.value !== text) control.value = text;
      } else if (control.textContent !== text) {
        control.textContent = text;
      }
    },
    reportFault,
    decimalMark,
  };

  let started = null;
  const core = StvorCore({ page: page }).then((module) => {
    module._stvor_read_decimal_mark();
    window.addEventListener('languagechange', () => module._stvor_read_decimal_mark());
    started = module;
    document.documentElement.dataset.ready = '';
    return module;
  });

  // A click runs its calculation to the end before the page takes the next
  // event, as in the window; one before the core has started runs as soon
  // as it has.
  // After a calculation that ended without a fault, the page's other views
  // of the fields (the track panel) are told, with the core and the dialog.
  function calculate(module, button) {
    module._stvor_click(button);
    if (!dialog.open) {
      document.dispatchEvent(new CustomEvent('stvor-calculated', { detail: { core: module, reportFault } }));
    }
  }
  function click(button) {
    if (started) calculate(started, button);
    else core.then((module) => calculate(module, button));
  }
  // A clicked button keeps the focus, as in the window (some browsers leave
  // it where it was), so that the focus returns to it after a fault.
  for (const [id, button] of [['Button1', 1], ['Button2', 2]]) {
    byId(id).addEventListener('click', (event) => {
      event.currentTarget.focus();
      click(button);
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
    const control = document.activeElement;
    const onButton = control instanceof HTMLButtonElement && cycle.includes(control);
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey) {
      event.preventDefault();
      moveFocus(control, event.shiftKey ? -1 : 1);
    } else if (event.key === 'Enter') {
      // A button runs on Enter only with no Shift, Ctrl or Alt held; in a
      // field Enter runs nothing.
      event.preventDefault();
      if (onButton && !event.shiftKey && !event.ctrlKey && !event.altKey) {
        control.click();
      }
    } else if (onButton && !event.altKey) {
      if (event.key === 'ArrowRight' || event.key === 'ArrowDown') {
        event.preventDefault();
        moveFocus(control, 1);
      } else if (event.key === 'ArrowLeft' || event.key === 'ArrowUp') {
        event.preventDefault();
        moveFocus(control, -1);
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

  // Served over http(s): installable and usable offline. Opened from a
  // file, the page is all there is and asks for nothing more.
  if (location.protocol === 'https:' || location.protocol === 'http:') {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch(() => {
        // No worker (a server without it): the page works on as it is.
      });
    }
  }
})();
