// The same sound: the tones the page schedules for a game are the headless
// runner's sound log (pitch and length exactly, start times as far apart),
// and Web Audio gets them with the program's spacing, a fixed lead ahead.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const h = require('./harness.js');

const LEAD_S = 0.015;  // the web host's sound lead

// The board game's start: the dice wiped off the board, each with a rising tone.
const SCRIPT = `key Space
key Down
key Enter
key Down 3
key Enter
key Enter
show
`;

function parseLog(log) {
  return log.trim().split('\n').map((line) => {
    const [start, frequency, duration] = line.split(' ').map(Number);
    return { start, frequency, duration };
  });
}

test('the tones of a game are the headless sound log', { timeout: 90000 }, async () => {
  const expected = parseLog(h.runHeadless(SCRIPT).sound);
  // The menu beeps at the Space that left the title; the game's own tones follow.
  assert.equal(expected[0].frequency, 800);
  assert.ok(expected.length >= 6, 'the board game starts with its dice tones');
  await h.withGuide(async ({ server, browser }) => {
    const context = await browser.newContext(h.contextOptions());
    const page = await h.openGuide(context, server.url);
    await h.toMainMenu(page);  // the first key also starts the sound
    await h.press(page, 'ArrowDown', 'Enter', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'Enter');
    await h.waitForScreen(page, 'to roll the dice.');
    const tones = await page.evaluate(() => window.vlmrTones);
    assert.equal(tones.length, expected.length);
    tones.forEach((tone, i) => {
      assert.equal(tone.frequency.toFixed(2), expected[i].frequency.toFixed(2), `tone ${i}: pitch`);
      assert.equal(tone.duration.toFixed(6), expected[i].duration.toFixed(6), `tone ${i}: length`);
    });
    // Within the game, keys play no part: the tones are as far apart as headless.
    for (let i = 2; i < tones.length; ++i) {
      const gap = tones[i].start - tones[1].start, expectedGap = expected[i].start - expected[1].start;
      assert.ok(Math.abs(gap - expectedGap) < 0.01 + 0.002 * i,
        `tone ${i} starts ${gap.toFixed(4)} s after the game's first, headless ${expectedGap.toFixed(4)} s`);
    }
    // Web Audio gets each tone a fixed lead ahead of its clock, carried on
    // between the clock's steps: a tone after a silence is mapped afresh, so
    // here every one is. Against the context's currentTime, which stands at
    // its last step, a tone is up to a step (about 10 ms, carried at most
    // 20 ms) further ahead; the lead counts from the tone's own time, so a
    // call that a busy machine makes late finds less of it left. A tone in
    // the past, or a lead that grows, is still caught.
    for (const [i, tone] of tones.entries()) {
      assert.ok(tone.when >= 0, `tone ${i} went to Web Audio`);
      assert.ok(tone.ahead > 0 && tone.ahead < LEAD_S + 0.025, `tone ${i} was scheduled ${tone.ahead} s ahead`);
    }
  });
});
