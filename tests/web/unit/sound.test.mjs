// The tone's shape: its fades and its length at half level.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { AMPLITUDE, envelope, RAMP_S } from '../../../hosts/web/page/sound.js';

test('a tone rises and falls over the ramp, and a short one only as far as it can', () => {
  const long = envelope(1, 0.25);
  assert.deepEqual(long.points, [[1, 0], [1 + RAMP_S, AMPLITUDE], [1.25, AMPLITUDE], [1.25 + RAMP_S, 0]]);
  assert.equal(long.end, 1.25 + RAMP_S);
  const short = envelope(2, RAMP_S / 3);
  assert.ok(Math.abs(short.points[1][1] - AMPLITUDE / 3) < 1e-12, 'a third of the way up');
  assert.ok(Math.abs(short.end - (2 + 2 * RAMP_S / 3)) < 1e-12, 'it falls as far as it rose');
});
