// The tone's shape: its fades and its length at half level; the audio clock
// carried on between its steps, and when a time of it is heard.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { AMPLITUDE, audioClock, envelope, heardAt, MAX_CARRY_S, RAMP_S } from '../../../hosts/web/page/sound.js';

test('a tone rises and falls over the ramp, and a short one only as far as it can', () => {
  const long = envelope(1, 0.25);
  assert.deepEqual(long.points, [[1, 0], [1 + RAMP_S, AMPLITUDE], [1.25, AMPLITUDE], [1.25 + RAMP_S, 0]]);
  assert.equal(long.end, 1.25 + RAMP_S);
  const short = envelope(2, RAMP_S / 3);
  assert.ok(Math.abs(short.points[1][1] - AMPLITUDE / 3) < 1e-12, 'a third of the way up');
  assert.ok(Math.abs(short.end - (2 + 2 * RAMP_S / 3)) < 1e-12, 'it falls as far as it rose');
});

test('the audio clock is carried on from its last step, never far', () => {
  const step = { contextTime: 0.47, performanceTime: 1000 };  // the last step was heard at page time 1 s
  const cases = [
    { name: 'no timestamp', timestamp: null, pageMs: 1004, expected: 0.51 },
    { name: 'a timestamp of a context not yet heard', timestamp: { contextTime: 0, performanceTime: 0 }, pageMs: 1004, expected: 0.51 },
    { name: 'at the step', timestamp: step, pageMs: 1000, expected: 0.51 },
    { name: '4 ms after it', timestamp: step, pageMs: 1004, expected: 0.514 },
    { name: 'a page clock behind the step', timestamp: step, pageMs: 999, expected: 0.51 },
    { name: 'a context standing still', timestamp: step, pageMs: 3000, expected: 0.51 + MAX_CARRY_S },
  ];
  for (const c of cases)
    assert.ok(Math.abs(audioClock(0.51, c.timestamp, c.pageMs) - c.expected) < 1e-9, c.name);
});

test('a time of the audio clock is heard where the output timestamp puts it', () => {
  assert.equal(heardAt(0.5, { contextTime: 0.47, performanceTime: 1000 }), 1030);
  assert.equal(heardAt(0.5, { contextTime: 0, performanceTime: 0 }), null);
  assert.equal(heardAt(0.5, null), null);
});
