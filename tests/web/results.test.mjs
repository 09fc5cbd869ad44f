// The page's results against stvor-cli's on random cases typed into it, in
// the decimal mark of the browser's language: ru-RU (","), en-US ("."), one
// of more than one byte, and a change of language while the page is open.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  angle, assertClean, browserForTheFile, cliBatch, openFault, openPage, spacing, typeInto,
} from './harness.mjs';

const inputsOf = (row) => row.inputs.map((input) => input.control);

const session = browserForTheFile();

// A small seeded generator, so that a failing case can be had again:
// STVOR_WEB_SEED=<the seed printed> repeats a run.
const seed = Number(process.env.STVOR_WEB_SEED || Date.now() % 100000);
function generator(start) {
  let state = start >>> 0 || 1;
  return (n) => {
    state ^= state << 13; state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5; state >>>= 0;
    return state % n;
  };
}

// Texts a user might type: whole numbers, fractions in the mark, exponents,
// signs, blanks, and now and then one that is no number.
function randomText(random, mark) {
  const digits = (count) => Array.from({ length: count }, () => String(random(10))).join('');
  switch (random(10)) {
  case 0: return `${random(2) ? '-' : ''}${digits(1 + random(3))}`;
  case 1: return `${digits(1 + random(3))}${mark}${digits(1 + random(4))}`;
  case 2: return `${digits(1 + random(2))}${mark}${digits(random(3))}e${random(2) ? '-' : ''}${random(4)}`;
  case 3: return ` ${digits(1 + random(3))} `;
  case 4: return ['0', `${mark}5`, `-0${mark}0`, '1e', 'abc', '', mark, '1.5', '1,5', '٫'][random(10)];
  default: return `${1 + random(400)}${random(2) ? mark + digits(1) : ''}`;
  }
}

// Enters each case into the page's fields, presses the button, and gives
// back what the page shows: the result, or "error: " and the dialog's message
// (after which the result must be as it was). The first few cases are typed
// key by key and clicked with the mouse; the rest are put in by the page's
// own script, which is quicker and goes through the same button.
const kTypedCases = 4;
async function pageAnswers(page, fieldsOfCase, button, resultField, cases) {
  // A fault of the track panel under the window, which follows a
  // calculation that succeeded, is no answer of the calculation's.
  const shown = () => page.evaluate((id) => {
    const dialog = document.getElementById('Fault');
    const result = document.getElementById(id);
    const track = dialog.dataset.from === 'track';
    if (track) dialog.close();
    return {
      fault: dialog.open && !track ? document.getElementById('FaultText').textContent : null,
      result: result instanceof HTMLInputElement ? result.value : result.textContent,
    };
  }, resultField);
  await shown(); // closes a fault of the panel left by the cases before
  const answers = [];
  for (const [index, operands] of cases.entries()) {
    let before;
    let after;
    if (index < kTypedCases) {
      for (let i = 0; i < operands.length; ++i) await typeInto(page, fieldsOfCase[i], operands[i]);
      before = (await shown()).result;
      await page.click(`#${button}`);
      after = await shown();
    } else {
      [before, after] = await page.evaluate(({ ids, texts, buttonId, resultId }) => {
        const trackFault = document.getElementById('Fault');
        if (trackFault.open && trackFault.dataset.from === 'track') trackFault.close();
        ids.forEach((id, i) => { document.getElementById(id).value = texts[i]; });
        const result = document.getElementById(resultId);
        const read = () => (result instanceof HTMLInputElement ? result.value : result.textContent);
        const was = read();
        document.getElementById(buttonId).click();
        const dialog = document.getElementById('Fault');
        return [was, {
          fault: dialog.open ? document.getElementById('FaultText').textContent : null,
          result: read(),
        }];
      }, { ids: fieldsOfCase, texts: operands, buttonId: button, resultId: resultField });
    }
    if (after.fault !== null) {
      answers.push(`error: ${after.fault}`);
      assert.equal(after.result, before, 'a fault writes nothing');
      await page.keyboard.press('Escape');
    } else {
      answers.push(after.result);
    }
  }
  return answers;
}

async function compareRandomCases(locale, mark, count) {
  const context = await session.browser.newContext({ locale, viewport: { width: 800, height: 600 } });
  const page = await openPage(context);
  const random = generator(seed + mark.charCodeAt(0));
  const spacingCases = Array.from({ length: count }, () => [0, 1, 2].map(() => randomText(random, mark)));
  const angleCases = Array.from({ length: count }, () => [0, 1, 2, 3, 4].map(() => randomText(random, mark)));
  const spacingPage = await pageAnswers(page, inputsOf(spacing), spacing.button, spacing.result, spacingCases);
  // The angle's operands in stvor-cli's order: rear, eye, distance, front,
  // spacing.
  const anglePage = await pageAnswers(page, inputsOf(angle),
    angle.button, angle.result, angleCases);
  const spacingCli = cliBatch('spacing', spacingCases, mark);
  const angleCli = cliBatch('angle', angleCases, mark);
  for (let i = 0; i < count; ++i) {
    assert.equal(spacingPage[i], spacingCli[i], `seed ${seed}: spacing ${JSON.stringify(spacingCases[i])}`);
    assert.equal(anglePage[i], angleCli[i], `seed ${seed}: angle ${JSON.stringify(angleCases[i])}`);
  }
  // The cases must have met both results and faults.
  assert.ok(spacingPage.some((a) => !a.startsWith('error')), 'some results');
  assert.ok(anglePage.some((a) => a.startsWith('error')), 'some faults');
  assertClean(page);
  await context.close();
}

describe(`random cases, as stvor-cli computes them (seed ${seed})`, () => {
  test('ru-RU: the decimal comma', async () => compareRandomCases('ru-RU', ',', 40));
  test('en-US: the decimal point', async () => compareRandomCases('en-US', '.', 40));
});

test('the 80-bit steps, not JavaScript doubles: 22,2 km, 8,6 and 56,7 m give 1026,8', async () => {
  // In doubles the same formula gives 1026.7499999999914, shown as 1026,7.
  const context = await session.browser.newContext({ locale: 'ru-RU' });
  const page = await openPage(context);
  await typeInto(page, 'Edit1', '22,2');
  await typeInto(page, 'Edit2', '8,6');
  await typeInto(page, 'Edit3', '56,7');
  await page.click(`#${spacing.button}`);
  assert.equal(await page.inputValue('#Edit8'), '1026,8');
  assertClean(page);
  await context.close();
});

describe('the decimal mark of the language', () => {
  // The window's results for the texts at start, in each language's mark.
  const kLanguages = [
    ['ru-RU', ','], ['en-US', '.'], ['de-DE', ','], ['de-CH', '.'],
    // Two bytes in UTF-8: the mark is any one character.
    ['ar-EG', '\u066B'],
  ];
  for (const [locale, mark] of kLanguages) {
    test(`${locale} writes and reads "${mark}"`, async () => {
      const context = await session.browser.newContext({ locale });
      const page = await openPage(context);
      await page.click(`#${spacing.button}`);
      assert.equal(await page.inputValue('#Edit8'), `10${mark}6`);
      await page.click(`#${angle.button}`);
      assert.equal(await page.textContent(`#${angle.result}`), `0${mark}2`);
      const other = mark === '.' ? ',' : '.';
      await typeInto(page, 'Edit2', `3${other}0`);
      await page.click(`#${spacing.button}`);
      assert.equal((await openFault(page)).text, `'3${other}0' is not a valid floating point value.`);
      await page.keyboard.press('Enter');
      await typeInto(page, 'Edit2', `3${mark}0`);
      await page.click(`#${spacing.button}`);
      assert.equal(await page.inputValue('#Edit8'), `10${mark}6`);
      assertClean(page);
      await context.close();
    });
  }

  test('a change of language applies from the next calculation on', async () => {
    const context = await session.browser.newContext({ locale: 'en-US' });
    const page = await openPage(context);
    await page.click(`#${spacing.button}`);
    assert.equal(await page.inputValue('#Edit8'), '10.6');
    const changeTo = (language) => page.evaluate((to) => {
      Object.defineProperty(Navigator.prototype, 'language', { get: () => to, configurable: true });
      window.dispatchEvent(new Event('languagechange'));
    }, language);
    await changeTo('ru-RU');
    // Texts already in the fields are not rewritten.
    assert.equal(await page.inputValue('#Edit8'), '10.6');
    await page.click(`#${spacing.button}`);
    assert.equal(await page.inputValue('#Edit8'), '10,6');
    await changeTo('en-GB');
    await page.click(`#${angle.button}`);
    assert.equal((await openFault(page)).text, "'10,6' is not a valid floating point value.");
    await page.keyboard.press('Escape');
    await page.click(`#${spacing.button}`);
    await page.click(`#${angle.button}`);
    assert.equal(await page.textContent(`#${angle.result}`), '0.2');
    assertClean(page);
    await context.close();
  });
});
