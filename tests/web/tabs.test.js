// Two tabs of one browser share the working folder: what each saves stands,
// a tab stores only the files it changed, and a third tab sees it all.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const h = require('./harness.js');
const s = require('./stored.js');

async function openAtMainMenu(context, url) {
  const page = await h.openGuide(context, url);
  await h.toMainMenu(page);
  await s.folderStored(page);
  return page;
}

// Two tabs of one browser at the main menu, the first visit's folder stored.
async function twoTabs(browser, url) {
  const context = await browser.newContext(h.contextOptions());
  const a = await openAtMainMenu(context, url);
  return { context, a, b: await openAtMainMenu(context, url) };
}

// From the set-up menu: the value a set-up screen shows, left with Esc.
async function setting(page, screen) {
  const value = await s.shownSetting(page, screen);
  await h.press(page, 'Escape');
  await h.waitForScreen(page, 'SETUP MENU');
  return value;
}

test('one tab\'s text colour and another\'s speed both stand, and a third tab sees both', { timeout: 90000 }, async () => {
  await h.withGuide(async ({ server, browser }) => {
    const { context, a, b } = await twoTabs(browser, server.url);
    const frameAtStart = await s.storedFile(a, 'DATA/screen');

    await s.toSetup(a);
    assert.equal(await s.raiseSetting(a, 'text'), 15);
    const frameOfA = await s.storedFile(a, 'DATA/screen');
    assert.notEqual(frameOfA.text, frameAtStart.text, 'A repainted the page frame in its colours');

    await s.toSetup(b);
    assert.equal(await s.raiseSetting(b, 'speed'), 14);
    assert.equal((await s.storedFile(b, 'CONFIG.VLM')).text, '"VELLAMORE STUDY GUIDE",11,15,1,11,"DATA\\"\r\n',
      'A\'s colour and B\'s speed (shown as 25 less the delay)');
    assert.deepEqual(await s.storedFile(b, 'DATA/screen'), frameOfA, 'B did not write the page frame');

    const c = await openAtMainMenu(context, server.url);
    await s.toSetup(c);
    assert.equal(await setting(c, 'text'), 15);
    assert.equal(await setting(c, 'speed'), 14);
    for (const page of [a, b, c]) assert.deepEqual(page.problems, []);
  });
});

// A quiz whose answer is always Corwynd, and the clue file of a competition
// just begun.
const SCENARIO = path.join(__dirname, '..', 'scenarios', 'quiz_clue_first', 'files');
const QUIZ = {
  'DATA/VLQUOTES.QQZ': fs.readFileSync(path.join(SCENARIO, 'DATA', 'VLQUOTES.QQZ')),
  clues: fs.readFileSync(path.join(SCENARIO, 'clues')),
};

// From the main menu, a quotation quiz run of 20 right answers; the clue
// screen's text.
async function winClue(page) {
  await h.press(page, 'ArrowDown', 'Enter');
  await h.waitForScreen(page, 'QUIZZES AND GAMES MENU');
  await h.press(page, 'Enter');
  await h.waitForScreen(page, 'QUOTATION QUIZ MENU');
  await h.press(page, 'Enter');
  await h.waitForScreen(page, /SOUND: +ON/);
  await h.press(page, 'Control+s');  // no tune after each answer
  for (let question = 1; question <= 20; ++question) {
    const text = await h.waitForScreen(page, 'Press A, B, C, or D to identify');
    await h.press(page, /([A-D])\. Corwynd/.exec(text)[1]);
    if (question === 20) break;
    await h.waitForScreen(page, 'Any Key to continue.');
    await h.press(page, 'Space');
  }
  await h.waitForScreen(page, 'Congratulations! You qualify for a clue.');
  await h.press(page, 'Enter');
  const clues = await h.waitForScreen(page, 'Write the clues down carefully.');
  await h.press(page, 'Enter');
  await h.waitForScreen(page, 'QUOTATION QUIZ MENU');
  return clues;
}

test('competition clues won in two tabs are both kept', { timeout: 120000 }, async () => {
  await h.withGuide(async ({ server, browser }) => {
    const { a, b } = await twoTabs(browser, server.url);
    assert.match(await winClue(a), /Here is your first clue:/);
    assert.match(await winClue(b), /Clues so far:[^]*Your new clue:/, 'B counts on from A\'s clue');
    assert.match((await s.storedFile(b, 'clues')).text, /^2\r\n/);
    for (const page of [a, b]) assert.deepEqual(page.problems, []);
  }, { fixture: QUIZ });
});
