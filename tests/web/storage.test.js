// Saved in the browser: a setting is in the browser's storage as soon as the
// guide goes on after saving it, stays across a reload and a browser
// restart, and ?reset brings back the bundled data set.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');
const h = require('./harness.js');

// SETUP, CHANGE MENU COLOUR: 11 up to 12, Enter saves it.
async function raiseMenuColour(page) {
  await h.press(page, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
  await h.waitForScreen(page, 'CHANGE MENU COLOUR');
  await h.press(page, 'ArrowDown', 'Enter');
  await h.waitForScreen(page, /Current Menu Colour: +11\b/);
  await h.press(page, 'ArrowUp');
  await h.waitForScreen(page, /Current Menu Colour: +12\b/);
  await h.press(page, 'Enter');
}

async function menuColourShown(page) {
  await h.toMainMenu(page);
  await h.press(page, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
  await h.waitForScreen(page, 'CHANGE MENU COLOUR');
  await h.press(page, 'ArrowDown', 'Enter');
  const text = await h.waitForScreen(page, 'Current Menu Colour:');
  return Number(/Current Menu Colour: +(\d+)/.exec(text)[1]);
}

// The settings file as the browser's storage holds it, read from IndexedDB
// itself, not from the guide's copy in memory.
function storedConfig(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/vellamore');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/vellamore/CONFIG.VLM');
      get.onsuccess = () => { db.close(); resolve(get.result ? new TextDecoder().decode(get.result.contents) : null); };
      get.onerror = () => reject(get.error);
    };
  }));
}

test('a setting is stored at once and survives a reload and a browser restart', { timeout: 120000 }, async () => {
  const profile = h.tempDir('vlmr-web-profile-');
  let port = 0;  // the same address after the restart: the storage belongs to it
  try {
    await h.withGuide(async ({ server, browser: context }) => {
      port = server.port;
      let page = await h.openGuide(context, server.url);
      await h.toMainMenu(page);
      const shipped = await storedConfig(page);
      assert.ok(shipped, 'the first visit stored the bundled settings');
      await raiseMenuColour(page);
      await h.waitForScreen(page, 'SETUP');  // the guide has gone on after the save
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
