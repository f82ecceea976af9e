// Which key events the guide gets, their modifier bits, and the keys
// pressed while it loads.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ALT, BROWSER_DEFAULT, CTRL, createKeys, FULL_SCREEN, isGuideKey, modifierBits, SHIFT } from
  '../../../hosts/web/page/keys.js';

const canvas = { name: 'canvas' };
const document = { body: { name: 'body' }, documentElement: { name: 'html' } };

function keyEvent(key, extra = {}) {
  return { key, code: 'Key' + key, target: canvas, defaultPrevented: false,
    preventDefault() { this.defaultPrevented = true; }, ...extra };
}

test('the guide has the keys of its screen and the page, not of other controls or a copy', () => {
  const cases = [
    { event: keyEvent('a'), selected: '', guide: true, why: 'on the screen' },
    { event: keyEvent('a', { target: document.body }), selected: '', guide: true, why: 'on the page' },
    { event: keyEvent('a', { target: { name: 'button' } }), selected: '', guide: false, why: 'on a button' },
    { event: keyEvent('c', { ctrlKey: true }), selected: 'MAIN', guide: false, why: 'copying a selection' },
    { event: keyEvent('c', { ctrlKey: true }), selected: '', guide: true, why: 'Ctrl+C with nothing selected' },
    { event: keyEvent('C', { metaKey: true }), selected: 'x', guide: false, why: 'the system copy' },
  ];
  for (const { event, selected, guide, why } of cases)
    assert.equal(isGuideKey(event, { canvas, document, selectedText: selected }), guide, why);
});

test('the modifier bits', () => {
  assert.equal(modifierBits({ shiftKey: true, altKey: true }), SHIFT | ALT);
  assert.equal(modifierBits({ ctrlKey: true, getModifierState: () => false }), CTRL);
  assert.equal(modifierBits({}), 0);
});

test('keys wait while the guide loads, then go in order; its answer decides the rest', () => {
  let running = false;
  const delivered = [];
  let answer = 0, gestures = 0, switches = 0;
  const keys = createKeys({
    canvas, document, selectedText: () => '',
    program: { running: () => running, deliver: (key, code, bits) => { delivered.push([key, bits]); return answer; } },
    onGesture: () => ++gestures, toggleFullScreen: () => ++switches,
  });
  const early = keyEvent('x'), reload = keyEvent('F5');
  keys.onKeyDown(early);
  keys.onKeyDown(keyEvent('y', { shiftKey: true }));
  keys.onKeyDown(reload);
  assert.deepEqual(delivered, [], 'nothing reaches a guide that is still loading');
  assert.ok(early.defaultPrevented && !reload.defaultPrevented, 'the browser keeps only its own keys meanwhile');
  running = true;
  keys.deliverEarlyKeys();
  assert.deepEqual(delivered, [['x', 0], ['y', SHIFT], ['F5', 0]]);
  assert.equal(gestures, 3, 'every key may start the sound');

  answer = BROWSER_DEFAULT | FULL_SCREEN;
  const toggle = keyEvent('Enter', { altKey: true });
  keys.onKeyDown(toggle);
  assert.ok(!toggle.defaultPrevented, 'the browser may act on it');
  assert.equal(switches, 1);
  answer = 0;
  const arrow = keyEvent('ArrowDown');
  keys.onKeyDown(arrow);
  assert.ok(arrow.defaultPrevented, 'the guide keeps its own keys');
});
