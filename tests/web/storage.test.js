// Saved in the browser: a setting is in the browser's storage as soon as the
// guide goes on after saving it, stays across a reload and a browser
// restart, and ?reset brings back the bundled data set; with the storage
// full a save ends and the page says why; a damaged stored file is mended
// by "Start again from the shipped data", to which its failure screen points.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');
const h = require('./harness.js');
const s = require('./stored.js');

async function menuColourShown(page) {
  await h.toMainMenu(page);
  await s.toSetup(page);
  return s.shownSetting(page, 'menu');
}

const storedConfig = async (page) => (await s.storedFile(page, 'CONFIG.VLM'))?.text ?? null;

test('a setting is stored at once and survives a reload and a browser restart', { timeout: 120000 }, async () => {
  const profile = h.tempDir('vlmr-web-profile-');
  let port = 0;  // the same address after the restart: the storage belongs to it
  try {
    await h.withGuide(async ({ server, browser: context }) => {
      port = server.port;
      let page = await h.openGuide(context, server.url);
      await h.toMainMenu(page);
      await s.folderStored(page);
      const shipped = await storedConfig(page);
      assert.ok(shipped, 'the first visit stored the bundled settings');
      await s.toSetup(page);
      assert.equal(await s.raiseSetting(page, 'menu'), 12);  // the guide has gone on after the save
      const saved = await storedConfig(page);
      assert.notEqual(saved, shipped, 'the save is in the browser storage before the guide goes on');
      assert.match(saved, /,12,/);

      await page.reload();
      assert.equal(await menuColourShown(page), 12, 'after a reload');
      await page.close();
    }, { userDataDir: profile });

    await h.withGuide(async ({ server, browser: context }) => {
      assert.equal(server.port, port);
      const page = await h.openGuide(context, server.url);
      assert.equal(await menuColourShown(page), 12, 'after the browser was closed and opened again');
      // ?reset restores the bundled data set, once.
      await page.goto(server.url + '?reset');
      assert.equal(await menuColourShown(page), 11, 'after ?reset');
      assert.equal(new URL(page.url()).search, '', 'the address no longer asks for a reset');
    }, { userDataDir: profile, port });
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// The quota is the browser's own, through the DevTools protocol; it holds
// for a profile on disk, as a student's browser has.
test('with the storage full a save ends, the guide goes on, and the page says why', { timeout: 60000 }, async () => {
  const profile = h.tempDir('vlmr-web-full-');
  try {
    await h.withGuide(async ({ server, browser: context }) => {
      const [blank] = context.pages();
      const cdp = await context.newCDPSession(blank);
      const quota = (quotaSize) => cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(server.url).origin, quotaSize });

      // Full from the first visit: the folder is not stored, nor the first save.
      await quota(50000);
      const page = await h.openGuide(context, server.url);
      await h.toMainMenu(page);
      assert.match(await s.notice(page), /The guide's files could not be stored in this browser: its storage for this site is full/);
      await s.toSetup(page);
      assert.equal(await s.raiseSetting(page, 'menu'), 12, 'the save has ended and the guide gone on');
      assert.match(await s.notice(page),
        /^Your change could not be stored in this browser: its storage for this site is full\. The guide goes on with it until you close this page\.$/);
      assert.equal(await storedConfig(page), null);

      assert.equal(await s.shownSetting(page, 'menu'), 12, 'the change lasts in the page');

      // With room, the next save stores the whole folder. (Chromium lets a
      // full storage rewrite a file of the same size, so a later save of a
      // setting would be stored even over the quota.)
      await quota(undefined);
      await h.press(page, 'ArrowUp', 'Enter');
      await h.waitForScreen(page, 'SETUP MENU');
      assert.match(await storedConfig(page), /,13,"DATA/);
      assert.ok(await s.storedFile(page, 'DATA/Intro.NTS'), 'and the files it could not store before');
      assert.deepEqual(page.problems, []);
    }, { userDataDir: profile });
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

const FAILURE_HINT = /files in this browser may be damaged: the button "Start again from the shipped data"/;

test('a damaged stored file: its failure screen points to "Start again from the shipped data", ' +
     'which brings back the shipped files once the student confirms', { timeout: 90000 }, async () => {
  await h.withGuide(async ({ server, browser }) => {
    const context = await browser.newContext(h.contextOptions());
    const page = await h.openGuide(context, server.url);
    await h.toMainMenu(page);
    await s.folderStored(page);
    const shipped = await storedConfig(page);
    const control = page.getByRole('button', { name: 'Start again from the shipped data' });
    const questions = [];
    const answer = (yes) => page.once('dialog', (dialog) => {
      questions.push(dialog.message());
      return yes ? dialog.accept() : dialog.dismiss();
    });

    // A truncated settings file: failure 62 at every start.
    await s.storeFile(page, 'CONFIG.VLM', shipped.slice(0, 30));
    await page.reload();
    await h.waitForScreen(page, 'ERROR #  62');
    assert.match(await s.notice(page), FAILURE_HINT);
    answer(false);
    await control.click();
    assert.equal((await storedConfig(page)).length, 30, 'nothing happens without a yes');
    answer(true);
    await Promise.all([page.waitForEvent('load'), control.click()]);
    await h.toMainMenu(page);
    assert.equal(await storedConfig(page), shipped);
    for (const question of questions) {
      assert.match(question, /your settings/);
      assert.match(question, /competition clues/);
    }

    // A garbled notes file: failure 9 when it is opened.
    await s.folderStored(page);
    await s.storeFile(page, 'DATA/Intro.NTS', '99999\r\n1\r\n"x"\r\n');
    await page.reload();
    await h.toMainMenu(page);
    await h.press(page, 'Enter');
    await h.waitForScreen(page, 'ERROR #  9');
    assert.match(await s.notice(page), FAILURE_HINT);
    answer(true);
    await Promise.all([page.waitForEvent('load'), control.click()]);
    await h.toMainMenu(page);
    await h.press(page, 'Enter');
    await h.waitForScreen(page, 'WELCOME TO THE VELLAMORE STUDY GUIDE');
    assert.deepEqual(page.problems, []);
  });
});
