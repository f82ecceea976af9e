// The working folder in the browser's storage (IndexedDB, through
// emscripten's IDBFS). The first visit, ?reset (which empties the folder
// first) and a new data set on the site fetch the bundled data set into the
// bundle folder, for the program to bring the working folder up to date
// from. A save is stored before the guide goes on.

export const WORK = '/vellamore';    // the working folder, kept in IndexedDB
export const BUNDLE = '/bundle';     // the bundled data set, fetched when the folder needs it
export const STAMP = '/.bundle';     // the version of the data set the folder was brought up to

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

function readStamp(FS) {
  try { return FS.readFile(WORK + STAMP, { encoding: 'utf8' }); } catch (e) { return null; }
}

function syncfs(FS, populate) {
  return new Promise((resolve, reject) => FS.syncfs(populate, (error) => (error ? reject(error) : resolve())));
}

// The bundled data set's list is asked for at once, while the program
// loads; on a first visit (no service worker has the site yet) its files
// too, which the working folder will be made from.
export function createStorage({ fetch, location, history, notices, firstVisit }) {
  const bundleList = fetch('bundle.json').then((response) => {
    if (!response.ok) throw new Error('bundle.json: ' + response.status);
    return response.json();
  });
  bundleList.catch(() => {});
  const bundleFiles = new Map();

  function fetchBundleFile(file) {
    const reply = fetch('package/' + file).then(async (response) => {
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

  let lost = false;  // the browser keeps nothing for this page

  async function prepare(FS, IDBFS) {
    FS.mkdir(WORK);
    FS.mount(IDBFS, {}, WORK);
    try {
      await syncfs(FS, true);
    } catch (e) {
      lost = true;
      notices.show('This browser keeps no storage for this page: your changes last until you close it.');
    }
    const params = new URLSearchParams(location.search);
    if (params.has('reset')) {
      removeContents(FS, WORK);
      params.delete('reset');
      const query = params.toString();
      history.replaceState(null, '', location.pathname + (query ? '?' + query : '') + location.hash);
    }
    const bundle = await bundleList;
    if (readStamp(FS) === bundle.version) return;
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

  // A save: the working folder goes to IndexedDB before the guide goes on
  // (store), or while it goes on (storeSoon: the folder freshly brought up
  // to date from the bundle, which a later visit would make again). One at
  // a time, in order.
  let storing = Promise.resolve();

  function storeSoon(FS) {
    if (lost) return storing;
    storing = storing.then(() => syncfs(FS, false)).catch((e) => {
      notices.show('Your changes could not be stored: ' + e);
    });
    return storing;
  }

  async function store(FS) { await storeSoon(FS); }

  return { prepare, store, storeSoon, lost: () => lost };
}
