// The working folder in the browser's storage (IndexedDB). Each file of the
// folder is one record, in the layout emscripten's IDBFS gave earlier
// versions of the page (database "/vellamore", store FILE_DATA, the file's
// path as key, {timestamp, mode, contents}), so that a folder they stored
// loads as it is; a record's timestamp is its version, raised by every store.
//
// The folder is loaded whole into the program's memory (emscripten's FS)
// when the page opens. After a save only the files that this page's program
// has changed since it loaded or stored them are stored, so a tab never
// writes back its older copy of another tab's file; the other tabs are told,
// and take the newer files they have not changed themselves; and a file the
// guide rewrites is fetched again just before the guide reads it
// (web_main.cpp). Every way a store can end (done, an error, an abort, a
// full storage, no answer) ends the program's wait: the guide goes on, and
// the page says what could not be stored.
//
// The first visit, ?reset (which empties the folder first) and a new data
// set on the site fetch the bundled data set into the bundle folder, for
// the program to bring the working folder up to date from.

export const WORK = '/vellamore';    // the working folder
export const BUNDLE = '/bundle';     // the bundled data set, fetched when the folder needs it
export const STAMP = '/.bundle';     // the version of the data set the folder was brought up to
// The site's version, written in when the site is laid out (site.cmake).
export const SITE_VERSION = 'vlmr-site-version=@VLMR_SITE_VERSION@'.split('=')[1];

const DATABASE = WORK;
const DATABASE_VERSION = 21;
const FILES = 'FILE_DATA';
const FILE_MODE = 0o100666;
const CHANNEL = 'vellamore-storage';
const SAVE_LEFTOVER = /\.[A-Za-z0-9]{6}\.vlmr-save$/;  // a save's temporary file (console/files.h)

// How long the page waits for the browser's storage before it goes on
// without it: loading the folder, a save, a file fetched again.
const WAIT_MS = { load: 10000, store: 5000, refresh: 2000 };

export function removeContents(FS, folder) {
  for (const name of FS.readdir(folder)) {
    if (name === '.' || name === '..') continue;
    const path = folder + '/' + name;
    if (FS.isDir(FS.stat(path).mode)) {
      removeContents(FS, path);
      FS.rmdir(path);
    } else {
      FS.unlink(path);
    }
  }
}

// Makes every folder above path.
export function makeFolders(FS, path) {
  let sofar = '';
  for (const part of path.split('/').slice(1, -1)) {
    sofar += '/' + part;
    try { FS.mkdir(sofar); } catch (e) { /* there already */ }
  }
}

// Calls visit with the path of every file under folder.
function eachFile(FS, folder, visit) {
  for (const name of FS.readdir(folder)) {
    if (name === '.' || name === '..') continue;
    const path = folder + '/' + name;
    if (FS.isDir(FS.stat(path).mode)) eachFile(FS, path, visit);
    else visit(path);
  }
}

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

function fileBytes(FS, path) {
  try { return FS.readFile(path); } catch (e) { return new Uint8Array(0); }
}

function readStamp(FS) {
  try { return FS.readFile(WORK + STAMP, { encoding: 'utf8' }); } catch (e) { return null; }
}

// Why the browser did not store something, for the student.
export function storageProblem(error) {
  switch (error && error.name) {
    case 'QuotaExceededError': return 'its storage for this site is full';
    case 'NoAnswer': return 'its storage did not answer';
    case 'AbortError':
    case 'InvalidStateError': return 'its storage was closed';
    default: return 'its storage failed (' + ((error && (error.message || error.name)) || 'no reason given') + ')';
  }
}

export const NO_STORAGE_NOTICE = 'This browser keeps no storage for this page: your changes last until you close it';

export function notStoredNotice(error) {
  return 'Your change could not be stored in this browser: ' + storageProblem(error) +
    '. The guide goes on with it until you close this page.';
}

export function folderNotStoredNotice(error) {
  return 'The guide\'s files could not be stored in this browser: ' + storageProblem(error) +
    '. The guide runs, but what you change lasts until you close this page.';
}

class NoAnswer extends Error {
  constructor() { super('no answer'); this.name = 'NoAnswer'; }
}

// The promise, or NoAnswer once ms have passed without it settling.
function timeLimit(promise, ms, timers) {
  let timer;
  const expiry = new Promise((resolve, reject) => { timer = timers.setTimeout(() => reject(new NoAnswer()), ms); });
  return Promise.race([promise, expiry]).finally(() => timers.clearTimeout(timer));
}

function openDatabase(indexedDB) {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DATABASE, DATABASE_VERSION);
    request.onupgradeneeded = () => {
      const db = request.result;
      const store = db.objectStoreNames.contains(FILES)
        ? request.transaction.objectStore(FILES) : db.createObjectStore(FILES);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
    // blocked: it waits for other pages to close theirs; the caller's time limit ends the wait
  });
}

// One transaction: body(store, out) makes its requests and leaves its
// answer in out.value. Resolves with it once the transaction has completed;
// rejects however else the transaction ends (a failed request aborts it, as
// does a full storage or a closed database).
function inTransaction(db, mode, body) {
  return new Promise((resolve, reject) => {
    const out = {};
    const transaction = db.transaction(FILES, mode);
    transaction.oncomplete = () => resolve(out.value);
    transaction.onabort = () => reject(transaction.error || new DOMException('aborted', 'AbortError'));
    try {
      body(transaction.objectStore(FILES), out);
    } catch (error) {
      try { transaction.abort(); } catch (e) { /* ended already */ }
      reject(error);
    }
  });
}

const versionOf = (record) => (record && record.timestamp ? Number(record.timestamp) : 0);

// The records of the folder in IndexedDB; the connection is opened when
// first needed and again after the browser has closed it.
export function createFolderStore({ indexedDB, now = Date.now }) {
  let connection = null;

  function database() {
    if (!connection) {
      connection = openDatabase(indexedDB).then((db) => {
        db.onversionchange = () => { db.close(); connection = null; };
        db.onclose = () => { connection = null; };
        return db;
      });
      connection.catch(() => { connection = null; });
    }
    return connection;
  }

  async function run(mode, body) {
    const db = await database();
    try {
      return await inTransaction(db, mode, body);
    } catch (error) {
      if (error && error.name === 'InvalidStateError') connection = null;  // closing: open it again next time
      throw error;
    }
  }

  return {
    // Every record, as [key, record].
    readAll: () => run('readonly', (store, out) => {
      const keys = store.getAllKeys();
      const records = store.getAll();
      records.onsuccess = () => { out.value = keys.result.map((key, i) => [key, records.result[i]]); };
    }),
    // The records of these keys that exist, as [key, record].
    read: (keys) => run('readonly', (store, out) => {
      out.value = [];
      for (const key of keys) {
        const get = store.get(key);
        get.onsuccess = () => { if (get.result) out.value.push([key, get.result]); };
      }
    }),
    // Stores files ({key, bytes}), each with a version above the one stored;
    // resolves with [{key, bytes, version}].
    write: (files) => run('readwrite', (store, out) => {
      out.value = [];
      for (const { key, bytes } of files) {
        const get = store.get(key);
        get.onsuccess = () => {
          const version = Math.max(now(), versionOf(get.result) + 1);
          store.put({ timestamp: new Date(version), mode: FILE_MODE, contents: bytes }, key);
          out.value.push({ key, bytes, version });
        };
      }
    }),
    clear: () => run('readwrite', (store) => { store.clear(); }),
  };
}

// The bundled data set's list is asked for at once, while the program
// loads; on a first visit (no service worker has the site yet) its files
// too, which the working folder will be made from. updates (update.js)
// checks the versions and takes a waiting new version before the program
// starts.
export function createStorage({
  fetch, location, history, notices, firstVisit, updates = null,
  indexedDB = globalThis.indexedDB, BroadcastChannel = globalThis.BroadcastChannel,
  timers = globalThis, now = Date.now, pageVersion = SITE_VERSION,
}) {
  const fresh = { cache: 'no-cache' };  // past any cache on the way, when no service worker answers
  const bundleList = fetch('bundle.json', fresh).then((response) => {
    if (!response.ok) throw new Error('bundle.json: ' + response.status);
    return response.json();
  });
  bundleList.catch(() => {});
  const bundleFiles = new Map();

  function fetchBundleFile(file) {
    const reply = fetch('package/' + file, fresh).then(async (response) => {
      if (!response.ok) throw new Error(file + ': ' + response.status);
      return new Uint8Array(await response.arrayBuffer());
    });
    reply.catch(() => {});
    return reply;
  }

  if (firstVisit) {
    bundleList.then((bundle) => {
      for (const file of bundle.files) if (!bundleFiles.has(file)) bundleFiles.set(file, fetchBundleFile(file));
    }, () => {});
  }

  const folderStore = indexedDB ? createFolderStore({ indexedDB, now }) : null;
  const channel = BroadcastChannel ? new BroadcastChannel(CHANNEL) : null;
  const known = new Map();  // path: { version, bytes } as this page last loaded or stored it
  let folderFS = null;      // the program's FS, once the folder is loaded
  let lost = !folderStore;  // the browser keeps nothing for this page
  let storing = Promise.resolve();  // this page's stores, one after another
  let taking = Promise.resolve();   // what other tabs stored, being taken

  // A stored file into the folder, as this page now knows it.
  function takeRecord(FS, key, record) {
    makeFolders(FS, key);
    FS.writeFile(key, record.contents);
    known.set(key, { version: versionOf(record), bytes: record.contents });
  }

  async function loadFolder(FS) {
    for (const [key, record] of await folderStore.readAll()) {
      if (typeof key !== 'string' || !key.startsWith(WORK + '/')) continue;
      if (record.contents === undefined) {  // a folder, as IDBFS stored them
        makeFolders(FS, key + '/');
        continue;
      }
      takeRecord(FS, key, record);
    }
  }

  // ---- storing what this page's program changed -------------------------
  function changedFiles(FS) {
    const changed = [];
    eachFile(FS, WORK, (path) => {
      if (SAVE_LEFTOVER.test(path)) return;
      const bytes = FS.readFile(path);
      const had = known.get(path);
      if (!had || !sameBytes(had.bytes, bytes)) changed.push({ key: path, bytes });
    });
    return changed;
  }

  async function writeFiles(files) {
    if (files.length === 0) return;
    const written = await folderStore.write(files);
    for (const { key, bytes, version } of written) known.set(key, { version, bytes });
    if (channel) channel.postMessage({ version: pageVersion, files: written.map(({ key, version }) => [key, version]) });
  }

  // Each store finds what has changed when its turn comes.
  function storeChanges(FS) {
    const run = storing.then(() => writeFiles(changedFiles(FS)));
    storing = run.catch(() => {});
    return run;
  }

  // A save: stored before the guide goes on, or the page says why not.
  async function store(FS) {
    if (lost) return;
    const run = storeChanges(FS);
    try {
      await timeLimit(run, WAIT_MS.store, timers);
    } catch (error) {
      notices.show(notStoredNotice(error));
      if (error instanceof NoAnswer) run.then(() => notices.show('Your change has been stored after all.'), () => {});
    }
  }

  // The folder freshly brought up to date from the bundle, which a later
  // visit would make again: stored while the guide goes on.
  function storeSoon(FS) {
    if (lost) return;
    storeChanges(FS).catch((error) => notices.show(folderNotStoredNotice(error)));
  }

  // ---- taking what other tabs stored --------------------------------------
  // A file this page has changed and not stored stays as this page has it.
  async function takeStored(FS, keys) {
    for (const [key, record] of await folderStore.read(keys)) {
      const had = known.get(key);
      if (had && versionOf(record) <= had.version) continue;
      if (had && !sameBytes(fileBytes(FS, key), had.bytes)) continue;
      takeRecord(FS, key, record);
    }
  }

  // Before the guide reads a file it rewrites (relative to the folder).
  async function refresh(FS, relative) {
    if (lost) return;
    try {
      await timeLimit(takeStored(FS, [WORK + '/' + relative]), WAIT_MS.refresh, timers);
    } catch (e) {
      // the copy in memory is read
    }
  }

  // Files another tab of the same version of the site has stored; the
  // program waits for them before it goes on after a wait (settled).
  if (channel) {
    channel.onmessage = ({ data }) => {
      if (!folderFS || lost || !data || data.version !== pageVersion) return;
      const newer = data.files.filter(([key, version]) => !known.has(key) || known.get(key).version < version);
      if (newer.length === 0) return;
      const keys = newer.map(([key]) => key);
      taking = taking.then(() => timeLimit(takeStored(folderFS, keys), WAIT_MS.refresh, timers)).catch(() => {});
    };
  }
  const settled = () => taking;

  // ---- before the program starts ----------------------------------------
  async function emptyFolder(FS) {
    removeContents(FS, WORK);
    known.clear();
    if (!lost) await timeLimit(folderStore.clear(), WAIT_MS.store, timers).catch(() => {});
    const params = new URLSearchParams(location.search);
    params.delete('reset');
    const query = params.toString();
    history.replaceState(null, '', location.pathname + (query ? '?' + query : '') + location.hash);
  }

  async function fetchBundle(FS, bundle) {
    FS.mkdir(BUNDLE);
    await Promise.all(bundle.files.map(async (file) => {
      const bytes = await (bundleFiles.get(file) || fetchBundleFile(file));
      const path = BUNDLE + '/' + file;
      makeFolders(FS, path);
      FS.writeFile(path, bytes);
    }));
    bundleFiles.clear();
    FS.writeFile(BUNDLE + STAMP, bundle.version);
  }

  async function prepare(FS, programVersion) {
    const bundle = await bundleList;
    if (updates) await updates.checkVersions({ program: programVersion, page: pageVersion, data: bundle.version });
    FS.mkdir(WORK);
    folderFS = FS;
    if (lost) {
      notices.show(NO_STORAGE_NOTICE);
    } else {
      const loading = timeLimit(loadFolder(FS), WAIT_MS.load, timers);
      taking = loading.catch(() => {});  // what other tabs store meanwhile is taken after it
      try {
        await loading;
      } catch (error) {
        lost = true;
        notices.show(NO_STORAGE_NOTICE + ' (' + storageProblem(error) + ')');
      }
    }
    if (new URLSearchParams(location.search).has('reset')) await emptyFolder(FS);
    if (readStamp(FS) !== bundle.version) await fetchBundle(FS, bundle);
    if (updates) await updates.takeWaitingVersion();
  }

  return { prepare, store, storeSoon, refresh, settled, lost: () => lost };
}

// The control "Start again from the shipped data": after the student
// confirms, the page opens again with ?reset. Failure screens point to it,
// since a stored file damaged in this browser would show one every time.
export const START_AGAIN_QUESTION = 'Start again from the shipped data?\n\n' +
  'The guide\'s files in this browser are replaced by the ones it came with: your settings ' +
  '(colours, speed, drive and directory) and the competition clues you have won are lost.';
export const FAILURE_HINT = 'If this failure comes back every time, the guide\'s files in this browser may be ' +
  'damaged: the button "Start again from the shipped data", below the screen, brings back the shipped ' +
  'files (your settings and competition clues are lost).';
const PRINTER_FAILURES = new Set([24, 25, 27]);

// The failure number of a failure screen's text, or null.
export function failureShown(text) {
  const match = /ERROR # +(\d+)/.exec(text);
  return match && text.includes('Press any key to return to Main Menu') ? Number(match[1]) : null;
}

export function createStartAgain({ button, confirm, location, notices }) {
  button.addEventListener('click', () => {
    if (confirm(START_AGAIN_QUESTION)) location.assign(location.pathname + '?reset' + location.hash);
  });
  let shown = null;  // the failure screen last pointed from
  function screenShown(text) {
    const failure = failureShown(text);
    if (failure !== null && failure !== shown && !PRINTER_FAILURES.has(failure)) notices.show(FAILURE_HINT);
    shown = failure;
  }
  return { screenShown };
}
