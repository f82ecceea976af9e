// The page's own notices: in sight a while, kept below the screen.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createNotices, NOTICE_SHOWN_MS } from '../../../hosts/web/page/notices.js';
import { fakeTimers } from './fake_timers.mjs';

test('a notice is shown a while and kept below; one that stays is not taken away', () => {
  const timers = fakeTimers();
  const statusElement = { textContent: '' }, keptElement = { textContent: '' };
  const notices = createNotices({ statusElement, keptElement, scope: timers });
  notices.show('The study guide is running.');
  timers.advance(NOTICE_SHOWN_MS);
  assert.equal(statusElement.textContent, '');
  assert.equal(keptElement.textContent, 'The study guide is running.');
  notices.show('Storage is full.');
  notices.show('The study guide stopped.', { stays: true });
  timers.advance(10 * NOTICE_SHOWN_MS);
  assert.equal(statusElement.textContent, 'The study guide stopped.');
});

test('a quiet notice takes the one in sight away at once and is only kept below', () => {
  const timers = fakeTimers();
  const statusElement = { textContent: 'Loading the study guide…' }, keptElement = { textContent: '' };
  const notices = createNotices({ statusElement, keptElement, scope: timers });
  notices.show('The study guide is running.', { quiet: true });
  assert.equal(statusElement.textContent, '');
  assert.equal(keptElement.textContent, 'The study guide is running.');
});
