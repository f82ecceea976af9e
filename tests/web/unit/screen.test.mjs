// The picture's shown size: 4:3, as large as the area allows, whole pixels.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fitSize } from '../../../hosts/web/page/screen.js';

test('the picture is the largest 4:3 size that fits', () => {
  const cases = [
    { area: [640, 480], shown: [640, 480], why: 'exactly 4:3' },
    { area: [1920, 1080], shown: [1440, 1080], why: 'wider: full height' },
    { area: [390, 844], shown: [390, 292], why: 'taller: full width, rounded down' },
    { area: [1, 1], shown: [1, 0], why: 'a tiny area' },
    { area: [0, 0], shown: [0, 0], why: 'no area' },
  ];
  for (const { area, shown, why } of cases) {
    const size = fitSize(...area);
    assert.deepEqual([size.width, size.height], shown, why);
  }
});
