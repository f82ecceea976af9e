// The web version's timing budgets, measured from the page (scripts/bench-web.sh
// runs this): the title picture within a second of opening the page; the
// title's 5 s, the credit's 3 s and the board game's message box (2.4 s at
// Speed 12) within 5%, timed by the page's own clock around the screen's
// changes; from a key to its beep; the cost of waiting at the main menu
// (Chromium's renderer, from /proc). Each figure is printed; a figure over
// its budget fails its case.
// Run it on a quiet machine: the figures feel any other load.
'use strict';

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const { test } = require('node:test');
const h = require('../../tests/web/harness.js');

const MESSAGE_BOX_S = 12 * 900 * 0.00022;  // SpeedPause(900) at the shipped Speed 12
const IDLE_BUDGET = 0.03;  // of one core

const screens = (page) => page.evaluate(() => window.vlmrScreens);

// How long the first screen whose text passes `shows` stayed, from its first
// frame to the first frame without it (page time, ms); null while it lasts.
function shownFor(log, shows, from = 0) {
  const start = log.findIndex((entry, i) => i >= from && shows(entry.text));
  if (start < 0) return null;
  const end = log.findIndex((entry, i) => i > start && !shows(entry.text));
  return end < 0 ? null : { start: log[start].t, ms: log[end].t - log[start].t, index: end };
}

async function waitForShown(page, shows, from = 0, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const found = shownFor(await screens(page), shows, from);
    if (found) return found;
    assert.ok(Date.now() < deadline, 'the screen did not change in time');
    await page.waitForTimeout(50);
  }
}

function report(name, value) { console.log(`measured: ${name}: ${value}`); }

function withinFivePercent(name, ms, expected_s) {
  const error = (ms / 1000 - expected_s) / expected_s;
  report(name, `${(ms / 1000).toFixed(3)} s (expected ${expected_s.toFixed(3)} s, error ${(100 * error).toFixed(2)}%)`);
  assert.ok(Math.abs(error) <= 0.05, `${name} lasted ${ms} ms`);
}

test('the title within a second, shown 5 s, and the credit 3 s', { timeout: 60000 }, async () => {
  await h.withGuide(async ({ server, browser }) => {
    const context = await browser.newContext(h.contextOptions());
    const page = await h.openGuide(context, server.url);
    const isTitle = (text) => text.startsWith('The title picture');
    const title = await waitForShown(page, isTitle, 0, 20000);
    report('first visit: the title picture shown after', `${Math.round(title.start)} ms`);
    assert.ok(title.start < 1000, `the title appeared ${title.start} ms after the page was opened`);
    withinFivePercent('the title picture', title.ms, 5);
    const credit = await waitForShown(page, (text) => text.includes('A Study Guide'), title.index);
    withinFivePercent('the credit', credit.ms, 3);

    // Once the site is kept, opening it again is quicker still.
    const again = await h.openGuide(context, server.url);
    const second = await waitForShown(again, isTitle, 0, 20000);
    report('a later visit: the title picture shown after', `${Math.round(second.start)} ms`);
  });
});

test('the board game\'s message box stays 2.4 s at Speed 12', { timeout: 180000 }, async () => {
  await h.withGuide(async ({ server, browser }) => {
    const context = await browser.newContext(h.contextOptions());
    const page = await h.openGuide(context, server.url);
    await h.toMainMenu(page);
    await h.press(page, 'ArrowDown', 'Enter', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'Enter');
    // Throws until a square with a message, or a question to answer.
    const isMessage = (text) => /spaces\.|CORRECT!!|WRONG!/.test(text);
    for (let turn = 0; turn < 40; ++turn) {
      await h.waitForScreen(page, /to roll the dice\.|True or False/);
      if ((await h.mirror(page)).includes('True or False')) {
        await h.press(page, 't');
      } else {
        await h.press(page, 'Space');
        await h.waitForScreen(page, 'Any key to stop.');
        await h.press(page, 'Space');
      }
      await h.waitForScreen(page, (text) => !text.includes('Any key to stop.'));
      await h.waitForScreen(page, (text) => !isMessage(text), 30000);
      await h.waitForScreen(page, /to roll the dice\.|True or False/, 30000);
      const box = shownFor(await screens(page), isMessage);
      if (box) {
        withinFivePercent('the board game\'s message box', box.ms, MESSAGE_BOX_S);
        return;
      }
    }
    assert.fail('forty throws without a message');
  });
});

// From a key the main menu beeps at to the beep: scheduled this far ahead of
// the audio clock (the host's lead), and heard this long after the key event
// by the context's output timestamp (the lead, the rest of the clock's step
// and the browser's own output latency). Beeps at irregular moments, the
// first of them after the sound device's rest.
test('from a key to its beep', { timeout: 90000 }, async () => {
  await h.withGuide(async ({ server, browser }) => {
    const context = await browser.newContext(h.contextOptions());
    const page = await h.openGuide(context, server.url);
    await h.toMainMenu(page);
    await page.evaluate(() => {
      window.keyTimes = [];
      window.addEventListener('keydown', (event) => window.keyTimes.push(event.timeStamp), true);
    });
    const from = await page.evaluate(() => window.vlmrTones.length);
    for (const pause of [310, 520, 430, 370, 610, 290, 470, 550, 330, 410, 660, 380, 450, 500, 350]) {
      await h.press(page, 'x');
      await page.waitForTimeout(pause);
    }
    const { tones, keys } = await page.evaluate(() => ({ tones: window.vlmrTones, keys: window.keyTimes }));
    const beeps = tones.slice(from);
    assert.equal(beeps.length, keys.length, 'a beep for each key');
    const median = (values) => values.sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
    const ahead = beeps.map((tone) => tone.ahead * 1000);
    // Each beep is paired with its own key before the beeps without an output
    // timestamp are left out.
    const heard = beeps.map((tone, i) => (tone.heardAt === null ? null : tone.heardAt - keys[i]))
      .filter((ms) => ms !== null);
    report('a beep scheduled ahead of the audio clock\'s last step',
      `median ${median([...ahead]).toFixed(1)} ms, least ${Math.min(...ahead).toFixed(1)} ms, most ${Math.max(...ahead).toFixed(1)} ms`);
    if (heard.length)
      report('from the key to the beep heard', `median ${median([...heard]).toFixed(1)} ms, worst ${Math.max(...heard).toFixed(1)} ms`);
    assert.ok(Math.min(...ahead) > 0, 'a beep scheduled in the past');
  });
});

// CPU seconds used so far by the browser's processes of a type ("renderer",
// "gpu-process"...): those this test started.
function cpuSeconds(type) {
  const ticks = Number(childProcess.execFileSync('getconf', ['CLK_TCK']).toString());
  let total = 0;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    let cmdline, stat;
    try {
      cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    } catch (e) { continue; }
    if (!cmdline.includes(`--type=${type}`)) continue;
    if (!descendsFrom(Number(pid), process.pid)) continue;
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    total += (Number(fields[11]) + Number(fields[12])) / ticks;  // utime and stime
  }
  return total;
}

function descendsFrom(pid, ancestor) {
  for (let p = pid, hops = 0; p > 1 && hops < 30; ++hops) {
    if (p === ancestor) return true;
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, 'utf8');
      p = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    } catch (e) { return false; }
  }
  return false;
}

test('waiting at the main menu costs under 3% of a core', { timeout: 90000 }, async () => {
  await h.withGuide(async ({ server, browser }) => {
    const context = await browser.newContext(h.contextOptions());
    const page = await h.openGuide(context, server.url);
    await h.toMainMenu(page);
    // Past the quiet second, the sound device's rest and the browser's
    // compiling of the program into faster code in the background, which
    // goes on for some seconds after the start: what waiting costs from then on.
    await page.waitForTimeout(10000);
    const seconds = 10;
    const renderer = cpuSeconds('renderer'), gpu = cpuSeconds('gpu-process');
    const start = process.hrtime.bigint();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
    const rendererShare = (cpuSeconds('renderer') - renderer) / elapsed;
    const gpuShare = (cpuSeconds('gpu-process') - gpu) / elapsed;
    report('idle at the main menu, renderer', `${(100 * rendererShare).toFixed(2)}% of a core`);
    report('idle at the main menu, GPU process', `${(100 * gpuShare).toFixed(2)}% of a core`);
    assert.ok(rendererShare < IDLE_BUDGET, `the renderer used ${(100 * rendererShare).toFixed(2)}% of a core`);
    assert.match(await h.mirror(page), /MAIN MENU/);
  });
});
