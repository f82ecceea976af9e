// The whole site, before compression, is at most 2 MB.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const SITE_BUDGET_BYTES = 2000000;

test('the whole site is at most 2 MB', () => {
  const site = process.env.VLMR_SITE;
  let bytes = 0;
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full); else bytes += fs.statSync(full).size;
    }
  };
  walk(site);
  const wasm = fs.statSync(path.join(site, 'vlmr.wasm')).size;
  console.log(`measured: the site: ${bytes} bytes (the program ${wasm} bytes)`);
  assert.ok(bytes <= SITE_BUDGET_BYTES, `the site is ${bytes} bytes`);
});
