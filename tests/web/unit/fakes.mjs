// Small stand-ins for what the page's storage uses in a browser: one
// IndexedDB database whose transactions can be made to end each way a real
// one can, emscripten's FS over a map of paths, a BroadcastChannel between
// pages of one test, and a fetch of a bundled data set.

// The ways a write transaction can be made to end instead of completing.
export const FAULTS = ['quota', 'error', 'abort', 'hang', 'closed'];

function request(run) {
  const req = { result: undefined, error: null, onsuccess: null, onerror: null };
  req.run = run;
  return req;
}

// One database shared by every page of a test; records maps a key to its
// record. failWrites(fault) makes every later readwrite transaction end so.
export function fakeIndexedDB() {
  const records = new Map();
  let created = false;
  let fault = null;
  const writes = [];  // the keys each completed write transaction put
  const hung = [];    // transactions held by the fault 'hang', until release()

  function transaction(mode, db) {
    if (db.closed || (mode === 'readwrite' && fault === 'closed'))
      throw new DOMException('the database is closing', 'InvalidStateError');
    const view = new Map(records);
    const put = [];
    const tx = { error: null, oncomplete: null, onabort: null };
    let pending = 0;
    let ended = false;
    const end = (error) => {
      if (ended) return;
      ended = true;
      tx.error = error;
      if (tx.onabort) tx.onabort();
    };
    const finish = () => setTimeout(() => {
      if (ended || pending > 0) return;
      if (mode === 'readwrite' && fault === 'hang' && !tx.released) return hung.push(() => { tx.released = true; finish(); });
      if (mode === 'readwrite' && fault === 'quota') return end(new DOMException('quota', 'QuotaExceededError'));
      if (mode === 'readwrite' && fault === 'abort') return end(null);
      ended = true;
      records.clear();
      for (const [key, value] of view) records.set(key, value);
      if (mode === 'readwrite') writes.push(put);
      if (tx.oncomplete) tx.oncomplete();
    });
    const issue = (run) => {
      const req = request(run);
      ++pending;
      queueMicrotask(() => {
        if (ended) return;
        try {
          req.result = run();
          if (req.onsuccess) req.onsuccess();
        } catch (error) {
          req.error = error;
          if (req.onerror) req.onerror();
          end(error);
        }
        --pending;
        finish();
      });
      return req;
    };
    const store = {
      get: (key) => issue(() => view.get(key)),
      getAll: () => issue(() => [...[...view.entries()].sort(([a], [b]) => (a < b ? -1 : 1)).map(([, v]) => v)]),
      getAllKeys: () => issue(() => [...view.keys()].sort()),
      put: (value, key) => issue(() => {
        if (mode !== 'readwrite') throw new DOMException('read only', 'ReadOnlyError');
        if (fault === 'error') throw new DOMException('the disk failed', 'UnknownError');
        view.set(key, value);
        put.push(key);
      }),
      clear: () => issue(() => { view.clear(); }),
    };
    tx.objectStore = () => store;
    tx.abort = () => end(new DOMException('aborted', 'AbortError'));
    finish();
    return tx;
  }

  return {
    records, writes,
    failWrites(kind) { fault = kind; },
    release() { for (const next of hung.splice(0)) next(); },
    open() {
      const req = request(null);
      setTimeout(() => {
        const db = {
          closed: false, onversionchange: null, onclose: null,
          objectStoreNames: { contains: () => created },
          createObjectStore: () => {
            created = true;
            return { indexNames: { contains: () => false }, createIndex() {} };
          },
          transaction: (name, mode = 'readonly') => transaction(mode, db),
          close() { db.closed = true; },
        };
        req.result = db;
        if (!created && req.onupgradeneeded) req.onupgradeneeded();
        if (req.onsuccess) req.onsuccess();
      });
      return req;
    },
  };
}

// emscripten's FS as the storage uses it, over a map of paths.
export function memoryFs() {
  const folders = new Set(['/']);
  const files = new Map();
  const parent = (path) => path.slice(0, path.lastIndexOf('/')) || '/';
  const bytes = (data) => (typeof data === 'string' ? new TextEncoder().encode(data) : new Uint8Array(data));
  return {
    folders, files,
    mkdir(path) { if (folders.has(path) || files.has(path)) throw new Error('EEXIST'); folders.add(path); },
    rmdir(path) { folders.delete(path); },
    unlink(path) { files.delete(path); },
    writeFile(path, data) {
      if (!folders.has(parent(path))) throw new Error('ENOENT ' + path);
      files.set(path, bytes(data));
    },
    readFile(path, options = {}) {
      if (!files.has(path)) throw new Error('ENOENT ' + path);
      const data = new Uint8Array(files.get(path));
      return options.encoding === 'utf8' ? new TextDecoder().decode(data) : data;
    },
    readdir(path) {
      return ['.', '..', ...[...folders, ...files.keys()].filter((p) => p !== path && parent(p) === path)
        .map((p) => p.slice(p.lastIndexOf('/') + 1))];
    },
    stat(path) { return { mode: folders.has(path) ? 1 : 0 }; },
    isDir: (mode) => mode === 1,
    text(path) { return new TextDecoder().decode(files.get(path)); },
  };
}

// BroadcastChannels that reach every other page of one test.
export function channelBus() {
  const members = [];
  return class {
    constructor() { members.push(this); this.onmessage = null; }
    postMessage(data) {
      for (const other of members) {
        if (other !== this) setTimeout(() => other.onmessage && other.onmessage({ data: structuredClone(data) }));
      }
    }
  };
}

// A fetch of a site whose bundled data set is files (name: text).
export function siteFetch(version, files) {
  return async (url) => {
    if (url === 'bundle.json') return { ok: true, json: async () => ({ version, files: Object.keys(files) }) };
    const name = url.replace(/^package\//, '');
    if (!(name in files)) return { ok: false, status: 404 };
    return { ok: true, arrayBuffer: async () => new TextEncoder().encode(files[name]).buffer };
  };
}
