// The working folder in the browser's storage, on a stand-in IndexedDB:
// what a save stores, every way a store can end, what one tab takes from
// another, a folder stored by earlier pages, the reset, and the pointer from
// failure screens to "Start again from the shipped data".
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  createStartAgain, createStorage, FAILURE_HINT, failureShown, makeFolders, removeContents,
  START_AGAIN_QUESTION,
} from '../../../hosts/web/page/storage.js';
import { channelBus, fakeIndexedDB, memoryFs, siteFetch } from './fakes.mjs';

const CONFIG = '/vellamore/CONFIG.VLM';
const CLUES = '/vellamore/clues';
const SCREEN = '/vellamore/DATA/screen';
const STORED = {
  'CONFIG.VLM': '"BANNER",12,14,1,11,"DATA\\"', clues: '0,"a","b","c","d","e"', 'DATA/screen': 'frame',
  'DATA/Intro.NTS': 'notes', '.bundle': 'v1',
};
const quick = { setTimeout: (run, ms) => setTimeout(run, Math.min(ms, 100)), clearTimeout };
const pause = (ms = 20) => new Promise((resolve) => setTimeout(resolve, ms));

// The folder as an earlier visit stored it, each record of version 1000.
function storedFolder(files = STORED) {
  const idb = fakeIndexedDB();
  idb.records.set('/vellamore/DATA', { timestamp: new Date(1000), mode: 0o40777 });
  for (const [name, text] of Object.entries(files))
    idb.records.set('/vellamore/' + name, { timestamp: new Date(1000), mode: 0o100666, contents: new TextEncoder().encode(text) });
  return idb;
}
const storedText = (idb, key) => new TextDecoder().decode(idb.records.get(key).contents);

// A page of the site of version v1, its folder loaded.
async function openTab(idb, { Channel = null, search = '', pageVersion = 'v1', bundle = STORED } = {}) {
  const FS = memoryFs();
  const shown = [];
  const replaced = [];
  const storage = createStorage({
    fetch: siteFetch('v1', bundle), location: { search, pathname: '/', hash: '' },
    history: { replaceState: (state, title, url) => replaced.push(url) }, notices: { show: (text) => shown.push(text) },
    firstVisit: false, indexedDB: idb, BroadcastChannel: Channel, timers: quick, pageVersion,
  });
  await storage.prepare(FS, pageVersion);
  return { FS, storage, shown, replaced };
}

test('folders are made for a file, and a folder is emptied but kept', () => {
  const fs = memoryFs();
  for (const path of ['/work/CONFIG.VLM', '/work/DATA/Intro.NTS', '/work/DATA/sub/x', '/other/y']) {
    makeFolders(fs, path);
    fs.writeFile(path, path);
  }
  assert.ok(fs.folders.has('/work/DATA/sub'));
  removeContents(fs, '/work');
  assert.ok(fs.folders.has('/work'), 'the folder stays');
  assert.deepEqual([...fs.files.keys()], ['/other/y']);
  assert.deepEqual([...fs.folders].sort(), ['/', '/other', '/work']);
});

test('a folder stored by earlier pages loads as it is, and a save stores only what changed', async () => {
  const idb = storedFolder();
  const tab = await openTab(idb);
  assert.equal(tab.FS.text(SCREEN), 'frame');
  await tab.storage.store(tab.FS);
  assert.deepEqual(idb.writes, [], 'nothing changed, nothing stored');

  tab.FS.writeFile(CONFIG, '"BANNER",12,3,1,11,"DATA\\"');
  tab.FS.writeFile('/vellamore/CONFIG.VLM.Ab12Cd.vlmr-save', 'a save part way');
  await tab.storage.store(tab.FS);
  assert.deepEqual(idb.writes, [[CONFIG]], 'the changed file alone, not a save\'s temporary file');
  assert.equal(storedText(idb, CONFIG), '"BANNER",12,3,1,11,"DATA\\"');
  assert.ok(Number(idb.records.get(CONFIG).timestamp) > 1000, 'with a newer version');
  assert.deepEqual(tab.shown, []);
});

test('every way a store can end lets the guide go on, and the page says why it was not stored', async () => {
  const cases = [
    { fault: 'quota', why: /its storage for this site is full/ },
    { fault: 'error', why: /its storage failed \(the disk failed\)/ },
    { fault: 'abort', why: /its storage was closed/ },
    { fault: 'closed', why: /its storage was closed/ },
    { fault: 'hang', why: /its storage did not answer/ },
  ];
  for (const { fault, why } of cases) {
    const idb = storedFolder();
    const tab = await openTab(idb);
    idb.failWrites(fault);
    tab.FS.writeFile(CONFIG, 'the new colour');
    await tab.storage.store(tab.FS);  // ends: the guide goes on
    const notice = tab.shown.at(-1);
    assert.match(notice, /^Your change could not be stored in this browser: /, fault);
    assert.match(notice, why, fault);
    assert.match(notice, /until you close this page/, fault);
    assert.notEqual(storedText(idb, CONFIG), 'the new colour', fault);

    // Once the storage works again, the change is stored.
    idb.failWrites(null);
    if (fault === 'hang') {
      idb.release();
      await pause();
      assert.equal(tab.shown.at(-1), 'Your change has been stored after all.');
    } else {
      await tab.storage.store(tab.FS);
    }
    assert.equal(storedText(idb, CONFIG), 'the new colour', fault);
  }
});

test('a page whose browser keeps no storage runs on what it has, and says so once', async () => {
  const refusing = { open() { const r = {}; setTimeout(() => { r.error = new DOMException('no', 'SecurityError'); r.onerror(); }); return r; } };
  for (const indexedDB of [refusing, null]) {
    const tab = await openTab(indexedDB, { bundle: STORED });
    assert.match(tab.shown[0] || 'no notice', /keeps no storage for this page/, String(indexedDB));
    assert.equal(tab.storage.lost(), true);
    tab.FS.writeFile(CONFIG, 'x');
    await tab.storage.store(tab.FS);
    assert.equal(tab.shown.length, 1);
  }
});

test('a tab takes what another stored, except a file it changed itself and has not stored', async () => {
  const idb = storedFolder();
  const Channel = channelBus();
  const a = await openTab(idb, { Channel });
  const b = await openTab(idb, { Channel });
  const older = await openTab(idb, { Channel, pageVersion: 'v0' });

  a.FS.writeFile(CONFIG, 'A\'s colour');
  a.FS.writeFile(SCREEN, 'A\'s frame');
  await a.storage.store(a.FS);
  await pause();
  await b.storage.settled();
  assert.equal(b.FS.text(CONFIG), 'A\'s colour');
  assert.equal(b.FS.text(SCREEN), 'A\'s frame');
  assert.equal(older.FS.text(SCREEN), 'frame', 'a page of another version takes nothing it is told');

  idb.failWrites('quota');
  b.FS.writeFile(CLUES, 'B\'s clue');
  await b.storage.store(b.FS);
  idb.failWrites(null);
  a.FS.writeFile(CLUES, 'A\'s clue');
  await a.storage.store(a.FS);
  await pause();
  await b.storage.settled();
  assert.equal(b.FS.text(CLUES), 'B\'s clue', 'B\'s own change stands');

  await b.storage.store(b.FS);
  assert.deepEqual(idb.writes.at(-1), [CLUES], 'B stores its change, and nothing it did not change');
});

test('a file is fetched again before it is read, with no word from the other tab', async () => {
  const idb = storedFolder();
  const a = await openTab(idb);
  const b = await openTab(idb);
  a.FS.writeFile(CLUES, '1,"a","b","c","d","e"');
  await a.storage.store(a.FS);
  assert.equal(b.FS.text(CLUES), STORED.clues);
  await b.storage.refresh(b.FS, 'clues');
  assert.equal(b.FS.text(CLUES), '1,"a","b","c","d","e"');

  // Storage that does not answer: the copy in memory is read.
  const silent = createStorage({
    fetch: siteFetch('v1', STORED), location: {}, history: {}, notices: { show() {} }, firstVisit: false,
    indexedDB: { open: () => ({}) }, BroadcastChannel: null, timers: quick,
  });
  const FS = memoryFs();
  makeFolders(FS, CLUES);
  FS.writeFile(CLUES, 'in memory');
  await silent.refresh(FS, 'clues');
  assert.equal(FS.text(CLUES), 'in memory');
});

test('?reset empties the folder and its storage, and leaves the address', async () => {
  const idb = storedFolder();
  const tab = await openTab(idb, { search: '?reset' });
  assert.deepEqual([...idb.records.keys()], []);
  assert.equal(tab.FS.files.has(CONFIG), false);
  assert.equal(tab.FS.text('/bundle/CONFIG.VLM'), STORED['CONFIG.VLM'], 'the bundled data set is fetched');
  assert.deepEqual(tab.replaced, ['/']);
});

test('failure screens point to Start again, printer failures do not', () => {
  const screen = (number) => `   ERROR # ${String(number).padStart(3)} \n Press any key to return to Main Menu `;
  assert.equal(failureShown(screen(62)), 62);
  assert.equal(failureShown('                    MAIN MENU'), null);
  const shown = [];
  const control = { addEventListener(type, run) { this.click = run; } };
  const opened = [];
  const answers = [false, true];
  const asked = [];
  const startAgain = createStartAgain({
    button: control, location: { pathname: '/guide/', hash: '', assign: (url) => opened.push(url) },
    notices: { show: (text) => shown.push(text) }, confirm: (text) => { asked.push(text); return answers.shift(); },
  });
  for (const number of [62, 62, 9, 25, 27, 24, 53]) startAgain.screenShown(screen(number));
  startAgain.screenShown('MAIN MENU');
  startAgain.screenShown(screen(53));
  assert.deepEqual(shown, [FAILURE_HINT, FAILURE_HINT, FAILURE_HINT, FAILURE_HINT], '62, 9, 53 and 53 again');
  assert.match(FAILURE_HINT, /Start again from the shipped data/);

  control.click();
  assert.deepEqual(opened, [], 'not without the student\'s yes');
  control.click();
  assert.deepEqual(opened, ['/guide/?reset']);
  assert.equal(asked[0], START_AGAIN_QUESTION);
  assert.match(START_AGAIN_QUESTION, /settings/);
  assert.match(START_AGAIN_QUESTION, /competition clues/);
});
