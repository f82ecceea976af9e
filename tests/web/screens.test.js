// The same picture and the same words: the title and the main menu appear;
// the canvas at 640x480 is the headless runner's PNG of the same screen
// stretched as the window stretches it (main menu, a notes page after a page
// flip, the board game); the text mirror is what `show` prints.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { test } = require('node:test');
const h = require('./harness.js');

// The headless screens: the main menu, the introduction's first two pages
// and the board game waiting for the first throw.
const HEADLESS_SCRIPT = `key Space
show
png main.png
key Enter
show
key PgDn
show
png notes.png
key Esc
key Down
key Enter
key Down 3
key Enter
key Enter
show
png board.png
`;

// The canvas as the page shows it, pixel for pixel (without the page's
// notice, which may be passing over it).
async function canvasPixels(page, name) {
  const file = path.join(h.tempDir('vlmr-web-canvas-'), name);
  await page.locator('#screen').screenshot({ path: file, style: '#notice { display: none; }' });
  return h.rgbOf(file);
}

async function expectCanvas(page, headless, name) {
  const expected = h.rgbOf(path.join(headless.work, name), '640x480!');
  // The page draws a changed screen within a frame; give it a few.
  let differing = -1;
  for (let attempt = 0; attempt < 20 && differing !== 0; ++attempt) {
    differing = h.differingPixels(await canvasPixels(page, name), expected);
    if (differing) await page.waitForTimeout(50);
  }
  assert.equal(differing, 0, `${name}: the canvas differs from the headless picture in ${differing} pixels`);
}

test('the guide in the page: the same screens as the headless runner', { timeout: 120000 }, async () => {
  const headless = h.runHeadless(HEADLESS_SCRIPT);
  const [menu, notes1, notes2, board] = h.shownScreens(headless.screens);
  await h.withGuide(async ({ server, browser }) => {
    const context = await browser.newContext(h.contextOptions());
    const page = await h.openGuide(context, server.url);

    // The canvas fills the page at 4:3.
    const box = await page.locator('#screen').boundingBox();
    assert.deepEqual(box, { x: 0, y: 0, width: 640, height: 480 });

    await h.toMainMenu(page);
    assert.equal(await h.mirror(page) + '\n', menu, 'the main menu as text');
    await expectCanvas(page, headless, 'main.png');

    // A notes page and the flip to the next.
    await h.press(page, 'Enter');
    await h.waitForScreen(page, notes1.split('\n').find((line) => line.trim().length > 10).trim());
    assert.equal(await h.mirror(page) + '\n', notes1, 'the first notes page as text');
    await h.press(page, 'PageDown');
    await h.waitForScreen(page, (text) => text + '\n' === notes2);
    assert.notEqual(notes1, notes2);
    await expectCanvas(page, headless, 'notes.png');

    // The board game: a graphics screen.
    await h.press(page, 'Escape', 'ArrowDown', 'Enter', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'Enter');
    const prompt = await h.waitForScreen(page, 'to roll the dice.');
    assert.match(prompt, /^Tamsy's Journey: the board\./, 'the graphics screen is named');
    assert.match(board, /to roll the dice\./);
    for (const line of board.split('\n').filter((l) => /[A-Za-z0-9]/.test(l)))
      assert.ok(prompt.includes(line.trim()), `the mirror has the screen's line "${line.trim()}"`);
    await expectCanvas(page, headless, 'board.png');
    assert.deepEqual(page.problems, []);
  });
});

test('the canvas stays 4:3 and centred whatever the page', { timeout: 60000 }, async () => {
  await h.withGuide(async ({ server, browser }) => {
    const context = await browser.newContext(h.contextOptions());
    const page = await h.openGuide(context, server.url);
    await h.waitForScreen(page, 'The title picture');
    const cases = [
      { viewport: { width: 1000, height: 480 }, box: { x: 180, y: 0, width: 640, height: 480 } },
      { viewport: { width: 800, height: 900 }, box: { x: 0, y: 150, width: 800, height: 600 } },
      { viewport: { width: 1280, height: 960 }, box: { x: 0, y: 0, width: 1280, height: 960 } },
    ];
    for (const c of cases) {
      await page.setViewportSize(c.viewport);
      await page.waitForTimeout(50);
      assert.deepEqual(await page.locator('#screen').boundingBox(), c.box, JSON.stringify(c.viewport));
    }
  });
});

test('the text mirror is the whole screen, selectable, and no live region', { timeout: 60000 }, async () => {
  await h.withGuide(async ({ server, browser }) => {
    const context = await browser.newContext(h.contextOptions());
    const page = await h.openGuide(context, server.url);
    await h.toMainMenu(page);
    const region = page.locator('#screen-text');
    assert.equal(await region.getAttribute('aria-live'), null, 'never read out again at every change');
    assert.equal(await page.locator('#screen-news').getAttribute('aria-live'), 'polite');
    const selected = await page.evaluate(() => {
      const range = document.createRange();
      range.selectNodeContents(document.getElementById('screen-text'));
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      return String(getSelection());
    });
    assert.match(selected, /MAIN MENU/);
  });
});
