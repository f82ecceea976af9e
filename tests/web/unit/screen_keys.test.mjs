// The screen's keys: the key events they stand for, once a press and
// repeated while held as a keyboard repeats.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createScreenKeys, REPEAT_DELAY_MS, REPEAT_INTERVAL_MS, SCREEN_KEYS } from
  '../../../hosts/web/page/screen_keys.js';
import { fakeElement, fakeTimers } from './fake_timers.mjs';

function rig(names) {
  const timers = fakeTimers();
  const sent = [];
  let gestures = 0;
  const buttons = names.map((name) => {
    const button = fakeElement();
    button.dataset.key = name;
    return button;
  });
  createScreenKeys({ buttons, scope: timers, send: (key, code, bits) => sent.push([timers.now(), key, code, bits]),
    onGesture: () => ++gestures });
  return { timers, sent, buttons, gestures: () => gestures };
}

test('every key stands for the key event of its name', () => {
  assert.deepEqual([...SCREEN_KEYS.keys()],
    ['Up', 'Down', 'Left', 'Right', 'Enter', 'Esc', 'Page Up', 'Page Down', 'Space']);
  assert.deepEqual(SCREEN_KEYS.get('Space'), [' ', 'Space']);
  assert.deepEqual(SCREEN_KEYS.get('Page Down'), ['PageDown', 'PageDown']);
});

test('a tap is one key; a key held repeats after the delay at the rate, until let go', () => {
  const { timers, sent, buttons, gestures } = rig(['Down']);
  const [down] = buttons;
  const press = down.dispatch('pointerdown', { pointerId: 1 });
  assert.ok(press.defaultPrevented, 'the focus stays where it was');
  timers.advance(REPEAT_DELAY_MS - 1);
  assert.equal(sent.length, 1);
  timers.advance(1 + 3 * REPEAT_INTERVAL_MS);
  assert.deepEqual(sent.map(([t]) => Math.round(t)),
    [0, REPEAT_DELAY_MS, ...[1, 2, 3].map((n) => Math.round(REPEAT_DELAY_MS + n * REPEAT_INTERVAL_MS))]);
  assert.ok(down.classList.contains('held'));
  down.dispatch('pointerup', {});
  down.dispatch('click', {});
  timers.advance(2000);
  assert.equal(sent.length, 5, 'nothing after it is let go, and its click is no second press');
  assert.deepEqual(sent[0].slice(1), ['ArrowDown', 'ArrowDown', 0]);
  assert.ok(!down.classList.contains('held'));
  assert.equal(gestures(), 1);
});

test('the keyboard or a screen reader activates a key: one press each', () => {
  const { timers, sent, buttons } = rig(['Enter', 'Esc']);
  buttons[0].dispatch('click', {});
  buttons[1].dispatch('click', {});
  timers.advance(2000);
  assert.deepEqual(sent.map(([, key]) => key), ['Enter', 'Escape']);
  // A pointer that is lost (the finger slid off) ends the repeat too.
  buttons[0].dispatch('pointerdown', { pointerId: 2 });
  buttons[0].dispatch('pointercancel', {});
  timers.advance(2000);
  assert.equal(sent.length, 3);
});
