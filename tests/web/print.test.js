// Printing: each sheet of the printed quiz opens one print dialog (stubbed
// here) with the sheet as monospaced text, the headless printer file's bytes
// without the line-printer command Esc "N" and in UTF-8.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const h = require('./harness.js');

// Twenty items alike, so that the sheets do not depend on which the guide
// draws; long enough to wrap, with a letter beyond ASCII.
const ITEM = '"What does Tamsy find in the knot-hole of the old oak when she comes back from the caf\x82?",' +
  '"A green tin with two carved quillfinches and a folded note."\r\n';
const FIXTURE = { 'DATA/VLMRQUIZ.DTA': Buffer.from(ITEM.repeat(20), 'latin1') };

// QUIZZES AND GAMES, PRINT QUIZ, PRINT SHORT ANSWER QUIZ, both sheets.
const HEADLESS_SCRIPT = `key Space
key Down
key Enter
key Down 5
key Enter
key Enter
key Space
key Space
show
`;

// The sheet text: Esc "N" and its count dropped, code page 437 in UTF-8
// (the fixture's only such byte is 130, e with an acute accent).
function sheetText(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; ++i) {
    if (bytes[i] === 0x1b && bytes[i + 1] === 0x4e) { i += 2; continue; }
    assert.ok(bytes[i] < 128 || bytes[i] === 130, `byte ${bytes[i]} in the sheet`);
    text += bytes[i] === 130 ? '\u00e9' : String.fromCharCode(bytes[i]);
  }
  return text;
}

test('each printed sheet is one print dialog with the headless printer text', { timeout: 90000 }, async () => {
  const headless = h.runHeadless(HEADLESS_SCRIPT, { fixture: FIXTURE });
  const sheets = sheetText(headless.printer).split(/(?=\r\r\r)/);
  assert.equal(sheets.length, 2, 'the headless run printed the questions and the answers');
  await h.withGuide(async ({ server, browser }) => {
    const context = await browser.newContext(h.contextOptions());
    const page = await h.openGuide(context, server.url);
    await page.evaluate(() => {
      window.printed = [];
      window.print = () => {
        const sheet = document.getElementById('print-sheet');
        window.printed.push({ text: sheet.textContent });
      };
    });
    await h.toMainMenu(page);
    await h.press(page, 'ArrowDown', 'Enter', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
    await h.waitForScreen(page, 'PRINT QUIZ MENU');
    await h.press(page, 'Enter');
    await h.waitForScreen(page, 'Press any key when ready');
    await h.press(page, 'Space');
    await h.waitForScreen(page, 'Ready to print answers now');
    await h.press(page, 'Space');
    await h.waitForScreen(page, 'PRINT QUIZ MENU');
    const printed = await page.evaluate(() => window.printed);
    assert.equal(printed.length, 2, 'one dialog a sheet');
    assert.equal(printed[0].text, sheets[0]);
    assert.equal(printed[1].text, sheets[1]);
    assert.match(printed[0].text, /caf\u00e9\?/);
    assert.deepEqual(page.problems, []);

    // On paper only the sheet shows, in a monospaced face.
    await page.emulateMedia({ media: 'print' });
    const paper = await page.evaluate(() => ({
      sheet: getComputedStyle(document.getElementById('print-sheet')).display,
      font: getComputedStyle(document.getElementById('print-sheet')).fontFamily,
      screen: getComputedStyle(document.querySelector('main')).display,
    }));
    assert.deepEqual(paper, { sheet: 'block', font: 'monospace', screen: 'none' });
    await page.emulateMedia({ media: 'screen' });

    // With no printer chosen or the dialog cancelled (print returns at once
    // or fails), the guide goes on as after a printed sheet.
    await page.evaluate(() => { window.print = () => { throw new Error('no printer'); }; });
    await h.press(page, 'Enter');
    await h.waitForScreen(page, 'Press any key when ready');
    await h.press(page, 'Space');
    await h.waitForScreen(page, 'Ready to print answers now');
  }, { fixture: FIXTURE });
});
