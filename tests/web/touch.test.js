// The guide by touch alone, on a phone upright and sideways and on a
// tablet (touch emulation): only taps on the screen's keys and on the
// picture, and swipes. Every screen is the headless runner's after the same
// keys. The layout: the picture whole and 4:3, the keys beside or below it
// and never over it, all in the window, no sideways scrolling, nothing
// moving as the page loads; and the page passes axe-core there.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const h = require('./harness.js');

const DEVICES = [
  { name: 'a phone upright', viewport: { width: 390, height: 844 } },
  { name: 'a phone sideways', viewport: { width: 844, height: 390 } },
  { name: 'a tablet upright', viewport: { width: 820, height: 1180 } },
];

// The same keys for the headless runner, a screen shown after each step.
const HEADLESS_SCRIPT = `key Space
show
key Down
key Enter
show
key Up
key Enter
show
key Down 2
key Enter
show
key Up 2
key Enter
show
key PgDn
show
key PgDn
show
key Esc
key Up
key Enter
key Up 2
key Enter
key Down 2
key Enter
show
type y
show
type A:
key Enter
show
type n
show
`;

// The picture's cell (1-based row and column of the 80x25 text screen) in the page.
async function tapCell(page, row, col) {
  const box = await page.locator('#screen').boundingBox();
  await page.touchscreen.tap(box.x + (col - 0.5) * box.width / 80, box.y + (row - 0.5) * box.height / 25);
}

const tapKey = (page, name) => page.getByRole('button', { name, exact: true }).tap();

// A swipe across the middle of the picture, as the touch screen reports it.
async function swipe(page, cdp, direction) {
  const box = await page.locator('#screen').boundingBox();
  const y = box.y + box.height / 2, from = box.x + box.width * (direction === 'left' ? 0.8 : 0.2);
  const to = box.x + box.width * (direction === 'left' ? 0.2 : 0.8);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from, y }] });
  for (let step = 1; step <= 5; ++step)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: from + (to - from) * step / 5, y }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Records where the picture stood as the page was first laid out.
function watchFirstBox() {
  document.addEventListener('DOMContentLoaded', () => {
    const box = document.getElementById('screen').getBoundingClientRect();
    window.vlmrFirstBox = [box.x, box.y, box.width, box.height];
  });
}

function boxes() {
  const box = (e) => { const r = e.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height, right: r.right, bottom: r.bottom }; };
  const screen = document.getElementById('screen');
  return {
    canvas: box(screen), first: window.vlmrFirstBox,
    keys: [...document.querySelectorAll('.screen-keys button, #typing')].map((e) => ({ name: e.textContent.trim() || e.id, ...box(e) })),
    hint: getComputedStyle(document.getElementById('turn-hint')).display === 'none' ? null : box(document.getElementById('turn-hint')),
    width: innerWidth, height: innerHeight, scrollWidth: document.documentElement.scrollWidth,
    shift: window.vlmrLayoutShift,
  };
}

function checkLayout(device, layout) {
  const { canvas, keys, width, height } = layout;
  const upright = height > width;
  assert.equal(canvas.width * 3, canvas.height * 4, 'the picture is 4:3');
  assert.deepEqual(layout.first, [canvas.x, canvas.y, canvas.width, canvas.height], 'the picture was in place from the start');
  assert.equal(layout.shift, 0, 'nothing moved as the page loaded');
  assert.ok(layout.scrollWidth <= width, 'no sideways scrolling');
  if (upright) {
    assert.ok(canvas.y === 0 && canvas.width >= width - 4, `the picture at the full width at the top: ${JSON.stringify(canvas)}`);
    assert.ok(layout.hint && layout.hint.bottom <= height, 'the hint to turn the phone, in the window');
  } else {
    assert.equal(canvas.height, height, 'the picture at the full height');
    assert.ok(Math.abs(canvas.x + canvas.width / 2 - width / 2) <= 1, 'in the middle');
    assert.equal(layout.hint, null, 'no hint once turned');
  }
  for (const key of keys) {
    if (key.name !== 'typing') assert.ok(key.width >= 44 && key.height >= 44, `${key.name} is ${key.width}x${key.height}`);
    assert.ok(key.x >= 0 && key.y >= 0 && key.right <= width && key.bottom <= height, `${key.name} in the window`);
    const over = key.x < canvas.right && key.right > canvas.x && key.y < canvas.bottom && key.bottom > canvas.y;
    assert.ok(!over, `${key.name} is not over the picture`);
    if (upright) assert.ok(key.y >= canvas.bottom, `${key.name} below the picture`);
  }
}

async function byTouch(browser, server, device, screens) {
  const context = await browser.newContext({ viewport: device.viewport, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const page = await h.openGuide(context, server.url);
  await page.addInitScript(h.watchLayoutShift);
  await page.addInitScript(watchFirstBox);
  await page.reload();
  const cdp = await context.newCDPSession(page);
  let next = 0;
  const expectScreen = async (what) => {
    const expected = screens[next++];
    const text = await h.waitForScreen(page, (shown) => shown + '\n' === expected);
    assert.equal(text + '\n', expected, what);
  };

  // The first tap ends the title and starts the sound: the menu beeps at the Space.
  await h.waitForScreen(page, 'The title picture');
  await tapKey(page, 'Space');
  await expectScreen('the main menu');
  await page.waitForFunction(() => window.vlmrTones.length > 0);
  assert.ok(await page.evaluate(() => window.vlmrTones[0].when >= 0), 'the tap started the sound');

  const layout = await page.evaluate(boxes);
  checkLayout(device, layout);
  const violations = await h.axeViolations(page);
  assert.deepEqual(violations, [], 'axe-core at the main menu');
  const key = layout.keys.find((k) => k.name === 'Page Down');
  console.log(`measured: ${device.name} ${device.viewport.width}x${device.viewport.height}: the picture ` +
    `${layout.canvas.width}x${layout.canvas.height} CSS px, the keys ${Math.min(...layout.keys.filter((k) => k.name !== 'typing').map((k) => k.width)).toFixed(1)}` +
    `-${Math.max(...layout.keys.filter((k) => k.name !== 'typing').map((k) => k.width)).toFixed(1)} px wide, ${key.height} px high, layout shift ${layout.shift}, ` +
    `axe-core: ${violations.length} violations`);

  await tapKey(page, 'Down');
  await tapKey(page, 'Enter');
  await expectScreen('the games menu, by Down and Enter');
  await tapCell(page, 17, 40);  // RETURN TO MAIN MENU, round the top from the bar
  await expectScreen('the main menu again, by a tap on its item');
  await tapCell(page, 9, 30);  // NOTES
  await expectScreen('the notes menu');
  await tapCell(page, 17, 30);  // QUENTA
  await expectScreen('the first notes page');
  await swipe(page, cdp, 'left');
  await expectScreen('the next page, by a swipe');
  await tapKey(page, 'Page Down');
  await expectScreen('the page after, by Page Down');

  // Through the menus to the drive/directory screen; Y typed by a tap on it.
  await tapKey(page, 'Esc');
  await h.waitForScreen(page, 'NOTES MENU');
  await tapCell(page, 19, 30);  // RETURN TO MAIN MENU
  await h.waitForScreen(page, 'MAIN MENU');
  await tapCell(page, 15, 30);  // SETUP
  await h.waitForScreen(page, 'SETUP MENU');
  await tapCell(page, 9, 30);  // CHANGE DRIVE/DIRECTORY
  await expectScreen('the drive/directory screen');
  await tapCell(page, 16, 39);  // the Y of (Y/N)
  await expectScreen('asked for the new setting');

  // The Keyboard key opens the typing field; what arrives as text is typed.
  await tapKey(page, 'Keyboard');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  await page.keyboard.insertText('A:');
  await tapKey(page, 'Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing', 'a key keeps the field open');
  await expectScreen('the setting typed, and confirmed with Enter');
  await tapCell(page, 24, 41);  // the N of (Y/N)
  await expectScreen('asked again');
  assert.deepEqual(page.problems, []);
  await context.close();
}

test('the guide by touch alone on phones and tablets', { timeout: 240000 }, async (t) => {
  const screens = h.shownScreens(h.runHeadless(HEADLESS_SCRIPT).screens);
  assert.equal(screens.length, 11);
  await h.withGuide(async ({ server, browser }) => {
    for (const device of DEVICES) await t.test(device.name, () => byTouch(browser, server, device, screens));
  });
});
