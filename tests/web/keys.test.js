// The same keys: a sample of the window's key table, pressed in the page,
// reaches the guide as the window gives it; the keys the browser would take
// for itself go to the guide, but for Tab, which moves the focus (see
// reading.test.js); Alt+Enter switches full screen.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const h = require('./harness.js');

const ext = (scan) => [0, scan];

// Keys that do nothing at the main menu, or come back to where they started.
const SAMPLE = [
  { press: 'F1', bytes: ext(59), kept: true },
  { press: 'F10', bytes: ext(68), kept: true },
  { press: 'F12', bytes: ext(134), kept: false },
  { press: 'Backspace', bytes: [8], kept: true },
  { press: 'Control+s', bytes: [19], kept: true },
  { press: 'Control+Shift+A', bytes: [1], kept: true },
  { press: 'Alt+x', bytes: ext(45), kept: true },
  { press: 'Alt+1', bytes: ext(120), kept: true },
  { press: 'ArrowDown', bytes: ext(80), kept: true },
  { press: 'ArrowUp', bytes: ext(72), kept: true },
  { press: 'PageDown', bytes: ext(81), kept: true },
  { press: 'PageUp', bytes: ext(73), kept: true },
  { press: 'End', bytes: ext(79), kept: true },
  { press: 'Home', bytes: ext(71), kept: true },
  { press: 'Insert', bytes: ext(82), kept: true },
  { press: 'Delete', bytes: ext(83), kept: true },
  { press: 'Numpad7', bytes: ext(71), kept: true },  // Num Lock off, as playwright's keyboard has it
  { press: 'Space', bytes: [32], kept: true },
  { press: 'z', bytes: [122], kept: true },
  // A key of another layout, as the browser reports it (a letter with an accent: 130 in code page 437).
  { press: 'é', layout: { key: 'é', code: 'Digit2' }, bytes: [130], kept: true },
];

// A key event of a layout playwright has no name for, sent as the browser's input.
async function pressOnLayout(page, cdp, { key, code }) {
  const before = await page.evaluate(() => window.vlmrKeys.length);
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, text: key });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code });
  await page.waitForFunction((n) => window.vlmrKeys.length > n, before, { timeout: 15000 });
}

test('a sample of the key table arrives as in the window', { timeout: 90000 }, async () => {
  await h.withGuide(async ({ server, browser }) => {
    const context = await browser.newContext(h.contextOptions());
    const page = await h.openGuide(context, server.url);
    await h.toMainMenu(page);
    await page.evaluate(() => {
      window.keptFromBrowser = [];
      window.addEventListener('keydown', (event) => window.keptFromBrowser.push(event.defaultPrevented));
    });
    const before = await page.evaluate(() => window.vlmrKeys.length);
    const cdp = await context.newCDPSession(page);
    for (const key of SAMPLE) {
      if (key.layout) await pressOnLayout(page, cdp, key.layout);
      else await h.press(page, key.press);
    }
    const taken = await page.evaluate((n) => window.vlmrKeys.slice(n), before);
    const kept = await page.evaluate(() => window.keptFromBrowser.filter((_, i, all) => i < all.length));
    assert.deepEqual(taken, SAMPLE.map((key) => key.bytes));
    // Modifier keys come as key events of their own: look at the last event of each press.
    const keptLast = [];
    for (let i = 0, e = 0; i < SAMPLE.length; ++i) {
      const modifiers = SAMPLE[i].press.split('+').length - 1;
      e += modifiers + 1;
      keptLast.push(kept[e - 1]);
    }
    assert.deepEqual(keptLast, SAMPLE.map((key) => key.kept), 'which keys the browser is kept from');
    assert.equal(await page.evaluate(() => scrollY), 0, 'the arrows and Space did not scroll the page');
    assert.match(await h.mirror(page), /MAIN MENU/);
  });
});

test('Alt+Enter switches full screen and is no key of the guide', { timeout: 60000 }, async () => {
  await h.withGuide(async ({ server, browser }) => {
    const context = await browser.newContext(h.contextOptions());
    const page = await h.openGuide(context, server.url);
    await h.toMainMenu(page);
    const before = await page.evaluate(() => window.vlmrKeys.length);
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
    assert.equal(await page.evaluate(() => document.fullscreenElement.id), 'view', 'the picture with its keys');
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
    await page.waitForTimeout(100);
    assert.equal(await page.evaluate(() => window.vlmrKeys.length), before);
    await page.click('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  });
});
