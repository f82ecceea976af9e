// What the storage tests share: the working folder's files as the browser's
// IndexedDB holds them (read and written there, not through the guide's
// copy in memory), and the set-up screens that save a setting.
'use strict';

const h = require('./harness.js');

// A file of the working folder as stored: its text (Latin-1) and version,
// or null.
function storedFile(page, name) {
  return page.evaluate((key) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/vellamore');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(key);
      get.onsuccess = () => {
        db.close();
        const record = get.result;
        resolve(record ? { text: new TextDecoder('latin1').decode(record.contents), version: Number(record.timestamp) } : null);
      };
      get.onerror = () => reject(get.error);
    };
  }), '/vellamore/' + name);
}

// Stores a file as if another page had (a newer version), without telling
// any page.
function storeFile(page, name, text) {
  return page.evaluate(([key, bytes]) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/vellamore');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const transaction = db.transaction('FILE_DATA', 'readwrite');
      transaction.objectStore('FILE_DATA').put(
        { timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(bytes) }, key);
      transaction.oncomplete = () => { db.close(); resolve(); };
      transaction.onabort = () => reject(transaction.error);
    };
  }), ['/vellamore/' + name, [...Buffer.from(text, 'latin1')]]);
}

// Waits until the first visit has stored the working folder.
async function folderStored(page) {
  const deadline = Date.now() + 15000;
  while (Date.now() < deadline) {
    if (await storedFile(page, '.bundle')) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('the working folder was never stored');
}

const notice = (page) => page.evaluate(() => document.getElementById('status').textContent);

// From the main menu to the set-up menu.
async function toSetup(page) {
  await h.press(page, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
  await h.waitForScreen(page, 'SETUP MENU');
}

// From the set-up menu, one of its screens: the keys that reach it, the
// value it shows, the key that raises it. Enter saves it and leads back.
const SCREENS = {
  text: { keys: ['Enter'], value: /Lettering Colour: +(\d+)/ },
  menu: { keys: ['ArrowDown', 'Enter'], value: /Current Menu Colour: +(\d+)/ },
  speed: { keys: ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter'], value: /Current Speed: +(\d+)/ },
};

async function shownSetting(page, screen) {
  await h.press(page, ...SCREENS[screen].keys);
  const text = await h.waitForScreen(page, SCREENS[screen].value);
  return Number(SCREENS[screen].value.exec(text)[1]);
}

// Raises the setting by one and saves it; resolves once the guide has gone
// on to the set-up menu.
async function raiseSetting(page, screen) {
  const shown = await shownSetting(page, screen);
  await h.press(page, 'ArrowUp');
  await h.waitForScreen(page, (text) => Number(SCREENS[screen].value.exec(text)?.[1]) === shown + 1);
  await h.press(page, 'Enter');
  await h.waitForScreen(page, 'SETUP MENU');
  return shown + 1;
}

module.exports = { storedFile, storeFile, folderStored, notice, toSetup, shownSetting, raiseSetting };
