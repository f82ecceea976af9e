// What every browser test needs: the built site served from 127.0.0.1 on a
// free port, the system's Chromium driven headless by playwright-core, the
// page's text mirror watched with the time of each change, and the headless
// runner for the screens, sounds and sheets to compare with.
//
// Environment (set by tests/web/CMakeLists.txt):
//   VLMR_SITE       the built site (build/web/site)
//   VLMR_HEADLESS   the native headless runner
//   VLMR_PACKAGE    the built data set the site bundles
//   VLMR_CHROMIUM   the browser (default: chromium on PATH)
'use strict';

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');

const SKIP = 77;  // ctest's code for a test that could not run here

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.json': 'application/json', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, name);
    try { fs.accessSync(candidate, fs.constants.X_OK); return candidate; } catch (e) { /* next */ }
  }
  return null;
}

// Exits with the skip code, saying why, when the browser or the site is missing.
function requirements() {
  const chromium = process.env.VLMR_CHROMIUM || findOnPath('chromium');
  const site = process.env.VLMR_SITE;
  if (!chromium) { console.log('SKIPPED: no chromium (scripts/install-deps.sh installs it)'); process.exit(SKIP); }
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.log('SKIPPED: no web build at ' + site); process.exit(SKIP);
  }
  let playwright;
  try { playwright = require('playwright-core'); } catch (e) {
    console.log('SKIPPED: playwright-core is not installed (npm ci in tests/web)'); process.exit(SKIP);
  }
  return { chromium, site, playwright };
}

// A static server of the site on a free port of 127.0.0.1; requests are
// recorded; a port of 0 is any free one. A fixture replaces files of the bundled data set (paths as in
// the package) for a first visit; the site's version stays, so the page runs it.
async function serve(root, fixture = null, port = 0) {
  const served = [];
  const replaced = new Map();
  if (fixture) {
    const bundle = JSON.parse(fs.readFileSync(path.join(root, 'bundle.json'), 'utf8'));
    for (const [file, bytes] of Object.entries(fixture)) {
      replaced.set('/package/' + file, Buffer.from(bytes));
      if (!bundle.files.includes(file)) bundle.files.push(file);
    }
    replaced.set('/bundle.json', Buffer.from(JSON.stringify(bundle)));
  }
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    served.push(url.pathname);
    if (replaced.has(url.pathname)) {
      response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Cache-Control': 'no-cache' });
      response.end(replaced.get(url.pathname));
      return;
    }
    let file = path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '');
    if (file.endsWith('/')) file += 'index.html';
    const full = path.join(root, file);
    if (!full.startsWith(root) || !fs.existsSync(full) || fs.statSync(full).isDirectory()) {
      response.writeHead(404);
      response.end('not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(full)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    fs.createReadStream(full).pipe(response);
  });
  await new Promise((resolve, reject) => { server.once('error', reject); server.listen(port, '127.0.0.1', resolve); });
  const chosen = server.address().port;
  return {
    port: chosen,
    url: `http://127.0.0.1:${chosen}/`,
    served,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

const CHROMIUM_FLAGS = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

async function launch(env, options = {}) {
  const settings = { executablePath: env.chromium, headless: true, args: CHROMIUM_FLAGS };
  if (options.userDataDir)
    return env.playwright.chromium.launchPersistentContext(options.userDataDir, { ...settings, ...contextOptions() });
  return env.playwright.chromium.launch(settings);
}

// The page at 640x480, one CSS pixel a device pixel: the canvas is then the
// window's picture at scale 1.
function contextOptions() { return { viewport: { width: 640, height: 480 }, deviceScaleFactor: 1 }; }

// Every change of the text mirror with the time it happened (performance.now).
function watchScreens() {
  window.vlmrScreens = [];
  const record = () => {
    const mirror = document.getElementById('screen-text');
    if (!mirror) return;
    const text = mirror.textContent;
    const last = window.vlmrScreens[window.vlmrScreens.length - 1];
    if (!last || last.text !== text) window.vlmrScreens.push({ t: performance.now(), text });
  };
  new MutationObserver(record).observe(document, { childList: true, subtree: true, characterData: true });
}

// An init script: the sum of the page's layout shifts, in
// window.vlmrLayoutShift, from its first layout on.
function watchLayoutShift() {
  window.vlmrLayoutShift = 0;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.vlmrLayoutShift += entry.value;
  }).observe({ type: 'layout-shift', buffered: true });
}

// What axe-core finds wrong with the page as it stands, one line a violation.
async function axeViolations(page) {
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  const result = await page.evaluate(() => window.axe.run(document));
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

async function openGuide(context, url) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.addInitScript(watchScreens);
  await page.goto(url);
  page.problems = problems;
  return page;
}

async function mirror(page) { return page.evaluate(() => document.getElementById('screen-text').textContent); }

// Waits until the mirror holds the text (a string, a RegExp or a test of the
// whole text) and returns it.
async function waitForScreen(page, wanted, timeoutMs = 15000) {
  const test = typeof wanted === 'string' ? (text) => text.includes(wanted)
    : typeof wanted === 'function' ? wanted : (text) => wanted.test(text);
  const deadline = Date.now() + timeoutMs;
  let text = '';
  while (Date.now() < deadline) {
    text = await mirror(page);
    if (test(text)) return text;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  assert.fail(`the screen never showed ${wanted}; it shows:\n${text}\n${(page.problems || []).join('\n')}`);
}

// Keys as playwright names them, one at a time, each after the guide has
// read the one before (so none is lost to a discarded type-ahead).
async function press(page, ...keys) {
  for (const key of keys) {
    const before = await page.evaluate(() => window.vlmrKeys.length);
    await page.keyboard.press(key);
    await page.waitForFunction((n) => window.vlmrKeys.length > n, before, { timeout: 15000 });
  }
}

// From the title to the main menu without waiting out the title and the
// credit: a key ends both, and the menu reads it.
async function toMainMenu(page) {
  await waitForScreen(page, 'The title picture');
  await page.keyboard.press('Space');
  await waitForScreen(page, 'MAIN MENU');
}

// ---- the headless runner -------------------------------------------------------------
function tempDir(prefix) { return fs.mkdtempSync(path.join(os.tmpdir(), prefix)); }

// Runs a script on a fresh copy of the bundled data set; returns what it showed
// and the files it wrote.
function runHeadless(script, options = {}) {
  const work = tempDir('vlmr-web-headless-');
  const dir = path.join(work, 'run');
  fs.cpSync(process.env.VLMR_PACKAGE, dir, { recursive: true, filter: (src) => !/CMakeFiles|\.cmake$/.test(src) });
  for (const [file, bytes] of Object.entries(options.fixture || {})) fs.writeFileSync(path.join(dir, file), bytes);
  fs.writeFileSync(path.join(work, 'script'), script);
  const args = ['--dir', dir, '--sound', path.join(work, 'sound'), '--printer', path.join(work, 'printer')];
  const result = childProcess.spawnSync(process.env.VLMR_HEADLESS, [...args, path.join(work, 'script')],
    { cwd: work, encoding: 'latin1' });
  assert.equal(result.status, 0, `the headless run failed: ${result.stderr}`);
  const read = (name) => (fs.existsSync(path.join(work, name)) ? fs.readFileSync(path.join(work, name)) : Buffer.alloc(0));
  return { work, screens: Buffer.from(result.stdout, 'latin1').toString('utf8'), sound: read('sound').toString(), printer: read('printer') };
}

// The screens a headless run printed with `show`, each 25 lines.
function shownScreens(output) {
  const lines = output.split('\n');
  const screens = [];
  for (let i = 0; i + 25 <= lines.length; i += 25) screens.push(lines.slice(i, i + 25).join('\n') + '\n');
  return screens;
}

// The pixels of a PNG as RGB bytes, through ImageMagick; resized first
// (nearest neighbour, "640x480!") when asked.
function rgbOf(png, size = null) {
  const args = [png, ...(size ? ['-sample', size] : []), '-depth', '8', 'rgb:-'];
  const result = childProcess.spawnSync('convert', args, { maxBuffer: 64 << 20 });
  assert.equal(result.status, 0, `convert failed: ${result.stderr}`);
  return result.stdout;
}

// The number of pixels in which two RGB images differ.
function differingPixels(a, b) {
  assert.equal(a.length, b.length, 'the images differ in size');
  let count = 0;
  for (let i = 0; i < a.length; i += 3) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  return count;
}

// A test body with the site served and the browser open, closed whatever happens.
async function withGuide(body, options = {}) {
  const env = requirements();
  const server = await serve(env.site, options.fixture, options.port);
  let browser = null;
  try {
    browser = await launch(env, options);
    await body({ env, server, browser });
  } finally {
    if (browser) await browser.close();
    await server.close();
  }
}

module.exports = {
  requirements, serve, launch, contextOptions, openGuide, mirror, waitForScreen, press, toMainMenu,
  watchLayoutShift, axeViolations, runHeadless, shownScreens, tempDir, withGuide, rgbOf, differingPixels, SKIP,
};
