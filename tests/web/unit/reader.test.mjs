// The text for screen readers: the whole screen, and the short news of what changed.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createReader, NEWS_KEPT_MS } from '../../../hosts/web/page/reader.js';
import { fakeTimers } from './fake_timers.mjs';

test('the news says each change, the same words again too, and is then emptied', () => {
  const timers = fakeTimers();
  const mirrorElement = { textContent: '' }, newsElement = { textContent: '' };
  const reader = createReader({ mirrorElement, newsElement, scope: timers });
  reader.mirror('whole screen');
  reader.announce('QUIZZES AND GAMES');
  assert.equal(newsElement.textContent, 'QUIZZES AND GAMES');
  reader.announce('QUIZZES AND GAMES');
  assert.equal(newsElement.textContent, 'QUIZZES AND GAMES\u00a0', 'a change a screen reader says again');
  timers.advance(NEWS_KEPT_MS - 1);
  assert.notEqual(newsElement.textContent, '');
  timers.advance(1);
  assert.equal(newsElement.textContent, '');
  assert.equal(mirrorElement.textContent, 'whole screen');
});
