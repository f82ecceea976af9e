// The working folder's helpers on a small file system of the kind
// emscripten's FS offers.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { makeFolders, removeContents } from '../../../hosts/web/page/storage.js';

function memoryFs(paths) {
  const folders = new Set(['/']);
  const files = new Map();
  const parent = (path) => path.slice(0, path.lastIndexOf('/')) || '/';
  const fs = {
    mkdir(path) { if (folders.has(path) || files.has(path)) throw new Error('EEXIST'); folders.add(path); },
    rmdir(path) { folders.delete(path); },
    unlink(path) { files.delete(path); },
    writeFile(path, bytes) { if (!folders.has(parent(path))) throw new Error('ENOENT'); files.set(path, bytes); },
    readdir(path) {
      return ['.', '..', ...[...folders, ...files.keys()].filter((p) => p !== path && parent(p) === path)
        .map((p) => p.slice(p.lastIndexOf('/') + 1))];
    },
    stat(path) { return { mode: folders.has(path) ? 1 : 0 }; },
    isDir: (mode) => mode === 1,
    folders, files,
  };
  for (const path of paths) { makeFolders(fs, path); fs.writeFile(path, path); }
  return fs;
}

test('folders are made for a file, and a folder is emptied but kept', () => {
  const fs = memoryFs(['/work/CONFIG.VLM', '/work/DATA/Intro.NTS', '/work/DATA/sub/x', '/other/y']);
  assert.ok(fs.folders.has('/work/DATA/sub'));
  removeContents(fs, '/work');
  assert.ok(fs.folders.has('/work'), 'the folder stays');
  assert.deepEqual([...fs.files.keys()], ['/other/y']);
  assert.deepEqual([...fs.folders].sort(), ['/', '/other', '/work']);
});
