// What a touch on the picture means: a tap, a swipe that turns the page, or nothing.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createGestures, fractionIn, gestureOf, SWIPE_MIN_PX, TAP_MOVE_PX, TAP_MS } from
  '../../../hosts/web/page/gestures.js';
import { fakeElement } from './fake_timers.mjs';

test('taps, swipes and the rest', () => {
  const at = (x, y, t) => ({ x, y, t });
  const cases = [
    { end: at(100, 100, 80), gesture: { tap: true }, why: 'a quick tap' },
    { end: at(100 + TAP_MOVE_PX - 1, 100, 80), gesture: { tap: true }, why: 'a finger that shook a little' },
    { end: at(100, 100, TAP_MS + 1), gesture: null, why: 'a long press' },
    { end: at(100 - SWIPE_MIN_PX, 105, 200), gesture: { key: 'PageDown' }, why: 'to the left: the next page' },
    { end: at(100 + 120, 90, 300), gesture: { key: 'PageUp' }, why: 'to the right: the page before' },
    { end: at(100 - SWIPE_MIN_PX + 1, 100, 200), gesture: null, why: 'too short for a swipe' },
    { end: at(40, 160, 200), gesture: null, why: 'diagonal' },
    { end: at(100, 300, 200), gesture: null, why: 'a scroll' },
    { end: at(300, 100, 2000), gesture: null, why: 'too slow for a swipe' },
  ];
  for (const { end, gesture, why } of cases) assert.deepEqual(gestureOf(at(100, 100, 0), end), gesture, why);
});

test('a point as fractions of the picture, none outside it', () => {
  const box = { left: 10, top: 20, width: 400, height: 300 };
  assert.deepEqual(fractionIn(box, 10, 20), { x: 0, y: 0 });
  assert.deepEqual(fractionIn(box, 210, 170), { x: 0.5, y: 0.5 });
  assert.equal(fractionIn(box, 410, 100), null);
  assert.equal(fractionIn(box, 100, 19), null);
});

test('touch and pen tap and swipe; a mouse only focuses', () => {
  let t = 0;
  const sent = [];
  const canvas = fakeElement({ getBoundingClientRect: () => ({ left: 0, top: 0, width: 400, height: 300 }) });
  createGestures({ canvas, now: () => t,
    program: { tap: (x, y) => sent.push(['tap', x, y]), key: (key, code) => sent.push([key, code]) } });
  const stroke = (pointerType, [x0, y0], [x1, y1], ms) => {
    canvas.dispatch('pointerdown', { pointerType, isPrimary: true, clientX: x0, clientY: y0 });
    t += ms;
    return canvas.dispatch('pointerup', { pointerType, isPrimary: true, clientX: x1, clientY: y1 });
  };
  assert.ok(stroke('touch', [100, 150], [101, 150], 50).defaultPrevented);
  stroke('pen', [300, 75], [300, 75], 50);
  stroke('touch', [300, 100], [100, 110], 200);
  stroke('mouse', [100, 150], [100, 150], 50);
  canvas.dispatch('pointerdown', { pointerType: 'touch', isPrimary: true, clientX: 10, clientY: 10 });
  canvas.dispatch('pointercancel', {});
  canvas.dispatch('pointerup', { pointerType: 'touch', isPrimary: true, clientX: 10, clientY: 10 });
  assert.deepEqual(sent, [['tap', 0.25, 0.5], ['tap', 0.75, 0.25], ['PageDown', 'PageDown']]);
});
