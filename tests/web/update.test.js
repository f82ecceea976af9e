// A new version of the site: a page that is running offers it and takes it
// with one tap, a page about to start takes it at once, and the notes shown
// are always those of the page's own version; a site copied only part way
// is never run.
'use strict';

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const h = require('./harness.js');
const s = require('./stored.js');

const SOURCE = path.join(__dirname, '..', '..');
const WELCOME_1 = 'WELCOME TO THE VELLAMORE STUDY GUIDE';
const WELCOME_2 = 'WELCOME TO THE SECOND EDITION';

// Lays out the site as the build does (site.cmake), from the built program
// and page and the built data set with changes (file: edit of its text),
// and publishes it in folder; returns its version.
function publish(env, folder, changes = {}) {
  const staging = h.tempDir('vlmr-web-publish-');
  const site = path.join(staging, 'site');
  const data = path.join(staging, 'package');
  fs.cpSync(env.site, site, { recursive: true });
  fs.cpSync(process.env.VLMR_PACKAGE, data, { recursive: true, filter: (src) => !/CMakeFiles|\.cmake$/.test(src) });
  for (const [file, edit] of Object.entries(changes))
    fs.writeFileSync(path.join(data, file), edit(fs.readFileSync(path.join(data, file), 'latin1')), 'latin1');
  const laidOut = childProcess.spawnSync('cmake', [
    `-DPAGE_DIR=${path.join(SOURCE, 'hosts/web/page')}`, `-DSITE_DIR=${site}`, `-DPACKAGE_DIR=${data}`,
    `-DICON_TOOL=${path.join(path.dirname(process.env.VLMR_HEADLESS), 'vlmr-icon')}`,
    '-P', path.join(SOURCE, 'hosts/web/site.cmake')], { encoding: 'utf8' });
  assert.equal(laidOut.status, 0, laidOut.stderr);
  fs.rmSync(folder, { recursive: true, force: true });
  fs.cpSync(site, folder, { recursive: true });
  fs.rmSync(staging, { recursive: true, force: true });
  return JSON.parse(fs.readFileSync(path.join(folder, 'bundle.json'), 'utf8')).version;
}

async function until(test, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  while (!(await test())) {
    assert.ok(Date.now() < deadline, 'timed out');
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const pageVersion = (page) => page.evaluate(async () => (await import('./storage.js')).SITE_VERSION);

// The version of the page, and the welcome its introduction shows (from the main menu).
async function shown(page) {
  await h.press(page, 'Enter');
  const text = await h.waitForScreen(page, 'Vellamore - Introduction');
  await h.press(page, 'Escape');
  await h.waitForScreen(page, 'MAIN MENU');
  return { version: await pageVersion(page), welcome: text.includes(WELCOME_2) ? WELCOME_2 : WELCOME_1 };
}

async function withServedSite(body) {
  const env = h.requirements();
  const folder = h.tempDir('vlmr-web-served-');
  const server = await h.serve(folder);
  const browser = await h.launch(env);
  try {
    await body({ env, folder, server, browser });
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

test('a new version: offered to a running guide and taken with one tap, taken at once by a page ' +
     'about to start, its notes never shown by the other version', { timeout: 120000 }, async () => {
  await withServedSite(async ({ env, folder, server, browser }) => {
    const v1 = publish(env, folder);
    const context = await browser.newContext(h.contextOptions());
    const running = await h.openGuide(context, server.url);
    await h.toMainMenu(running);
    await running.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    assert.deepEqual(await shown(running), { version: v1, welcome: WELCOME_1 });

    const v2 = publish(env, folder, { 'DATA/Intro.NTS': (text) => text.replace(WELCOME_1, WELCOME_2) });
    assert.notEqual(v2, v1);
    await running.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await running.waitForFunction(() => document.getElementById('status').textContent ===
      'A new version of the guide is ready.', null, { timeout: 20000 });
    assert.deepEqual(await shown(running), { version: v1, welcome: WELCOME_1 }, 'until the student takes it');

    // A page opened now takes the waiting version before its program starts:
    // it opens again, in the new version.
    const starting = await h.openGuide(context, server.url);
    await until(async () => (await pageVersion(starting).catch(() => null)) === v2);
    await h.toMainMenu(starting);
    assert.deepEqual(await shown(starting), { version: v2, welcome: WELCOME_2 });
    assert.equal((await s.storedFile(starting, '.bundle')).text, v2, 'the working folder is of the new version');

    // The running one, still of the old version, takes it with one tap.
    await running.waitForFunction(() => document.getElementById('status').textContent ===
      'A new version of the guide is ready.');
    await Promise.all([running.waitForEvent('load'),
      running.getByRole('button', { name: 'Use the new version' }).click()]);
    await h.toMainMenu(running);
    assert.deepEqual(await shown(running), { version: v2, welcome: WELCOME_2 });
    for (const page of [running, starting]) assert.deepEqual(page.problems, []);
  });
});

test('a site copied only part way is not run, and runs once it is whole', { timeout: 60000 }, async () => {
  await withServedSite(async ({ env, folder, server, browser }) => {
    publish(env, folder);
    const oldList = fs.readFileSync(path.join(folder, 'bundle.json'));
    const v2 = publish(env, folder, { 'DATA/Intro.NTS': (text) => text.replace(WELCOME_1, WELCOME_2) });
    const newList = fs.readFileSync(path.join(folder, 'bundle.json'));
    fs.writeFileSync(path.join(folder, 'bundle.json'), oldList);  // the new program and page, the old data set

    const context = await browser.newContext({ ...h.contextOptions(), serviceWorkers: 'block' });
    const page = await h.openGuide(context, server.url);
    let loads = 0;
    page.on('load', () => { loads += 1; });
    await until(async () => /could not start/.test(await s.notice(page).catch(() => '')));
    assert.match(await s.notice(page), /this site's files are of two versions.*Reload the page in a few minutes/);
    assert.match(await h.mirror(page), /two versions/);
    assert.equal(loads, 1, 'fetched again once, then given up');
    assert.doesNotMatch(page.problems.join('\n') + (await h.mirror(page)), /MAIN MENU/);

    fs.writeFileSync(path.join(folder, 'bundle.json'), newList);
    await page.reload();
    await h.toMainMenu(page);
    assert.deepEqual(await shown(page), { version: v2, welcome: WELCOME_2 });
    assert.deepEqual(page.problems, []);
  });
});
