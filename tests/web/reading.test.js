// The guide with a screen reader or the keyboard alone, on a desktop: the
// live region says the highlighted item and a new screen's title, never the
// whole screen; Tab and Shift+Tab take the focus off the screen and back
// with no key for the guide; the page's notice is in the window; axe-core
// finds no violation at the main menu and on a notes page. At 640x480 and
// 1280x960 the picture is as large as ever, and nothing moves as it loads.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const h = require('./harness.js');

const news = (page) => page.evaluate(() => document.getElementById('screen-news').textContent.trim());

test('a screen reader hears what changed, Tab leaves the screen, and axe-core passes', { timeout: 90000 }, async () => {
  await h.withGuide(async ({ server, browser }) => {
    for (const viewport of [{ width: 640, height: 480 }, { width: 1280, height: 960 }]) {
      const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
      await context.addInitScript(h.watchLayoutShift);
      const page = await h.openGuide(context, server.url);
      const notice = await page.locator('#status').boundingBox();
      assert.ok(notice && notice.y >= 0 && notice.y + notice.height <= viewport.height, 'the notice is in sight');
      assert.equal(await page.locator('#status').getAttribute('role'), 'status', 'and announced');

      await h.toMainMenu(page);
      await page.waitForFunction(() => document.getElementById('screen-news').textContent.includes('MAIN MENU'));
      assert.equal(await news(page), 'MAIN MENU, 7 items: INTRODUCTION');
      await h.press(page, 'ArrowDown');
      await page.waitForFunction(() => document.getElementById('screen-news').textContent.trim() === 'QUIZZES AND GAMES');
      assert.match(await h.mirror(page), /MAIN MENU[^]*QUIT/, 'the whole screen stays in the page');

      const canvas = await page.locator('#screen').boundingBox();
      assert.deepEqual(canvas, { x: 0, y: 0, ...viewport }, 'the picture keeps its full size');
      const shift = await page.evaluate(() => window.vlmrLayoutShift);
      assert.equal(shift, 0, 'nothing moved as the page loaded');
      const violations = await h.axeViolations(page);
      assert.deepEqual(violations, [], 'axe-core at the main menu');
      console.log(`measured: a desktop ${viewport.width}x${viewport.height}: the picture ${canvas.width}x${canvas.height} ` +
        `CSS px, no screen keys, layout shift ${shift}, axe-core: ${violations.length} violations`);

      // Tab takes the focus to the page's controls and Shift+Tab back; the guide gets neither.
      const keysBefore = await page.evaluate(() => window.vlmrKeys.length);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'full-screen');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
      await page.waitForTimeout(100);
      assert.equal(await page.evaluate(() => window.vlmrKeys.length), keysBefore);

      // A notes page: its title and what it asks, not its text.
      await h.press(page, 'ArrowUp', 'Enter');
      await page.waitForFunction(() => document.getElementById('screen-news').textContent.includes('Page 1'));
      assert.equal(await news(page), 'VELLAMORE - STUDY NOTES, Page 1 of 5. PgDn: next page, Esc: leave');
      assert.deepEqual(await h.axeViolations(page), [], 'axe-core on a notes page');
      assert.deepEqual(page.problems, []);
      await context.close();
    }
  });
});
