// Offline and installable: after one visit the service worker keeps every
// file, so the guide opens with the network off; the manifest names the
// guide and its icons, made from the title picture.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const h = require('./harness.js');

test('after one visit the guide opens with the network off', { timeout: 90000 }, async () => {
  await h.withGuide(async ({ server, browser }) => {
    const context = await browser.newContext(h.contextOptions());
    let page = await h.openGuide(context, server.url);
    await h.waitForScreen(page, 'The title picture');
    // The service worker has taken the page and kept the site.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    const kept = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((name) => name.startsWith('vellamore-')));
      return (await cache.keys()).map((request) => new URL(request.url).pathname);
    });
    for (const file of ['/', '/vlmr.wasm', '/vlmr.js', '/page.js', '/bundle.json', '/package/mosshall.pic'])
      assert.ok(kept.includes(file), `the service worker keeps ${file}`);

    await context.setOffline(true);
    const requestsBefore = server.served.length;
    await page.close();
    page = await h.openGuide(context, server.url + '?offline');
    await h.toMainMenu(page);
    assert.equal(server.served.length, requestsBefore, 'nothing came from the server');
    assert.deepEqual(page.problems, []);
  });
});

test('the manifest makes the guide installable with the title picture as its icon', { timeout: 60000 }, async () => {
  const env = h.requirements();
  const manifest = JSON.parse(fs.readFileSync(path.join(env.site, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'Vellamore Study Guide');
  assert.equal(manifest.start_url, './');
  assert.ok(['standalone', 'fullscreen'].includes(manifest.display));
  const sizes = manifest.icons.map((icon) => icon.sizes).sort();
  assert.deepEqual(sizes, ['192x192', '512x512']);
  for (const icon of manifest.icons) {
    const rgb = h.rgbOf(path.join(env.site, icon.src));
    const side = Number(icon.sizes.split('x')[0]);
    assert.equal(rgb.length, side * side * 3, `${icon.src} is ${icon.sizes}`);
    // The title picture's oak fills the square: many colours on every band.
    const at = (x, y) => rgb.readUIntBE(3 * (y * side + x), 3);
    for (const band of [0.1, 0.6]) {
      const colours = new Set();
      for (let x = 0; x < side; x += 4) colours.add(at(x, Math.floor(side * band)));
      assert.ok(colours.size > 3, `${icon.src}: the picture is drawn at ${band} of its height`);
    }
  }
  await h.withGuide(async ({ server, browser }) => {
    const context = await browser.newContext(h.contextOptions());
    const page = await h.openGuide(context, server.url);
    const linked = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
    assert.equal(new URL(linked).pathname, '/manifest.webmanifest');
  });
});
