// The typing field: key events as keys, text from input events as keys,
// a word changed while it is composed typed over.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { BROWSER_DEFAULT } from '../../../hosts/web/page/keys.js';
import { createTyping, inputChange } from '../../../hosts/web/page/typing.js';
import { fakeElement, fakeTimers } from './fake_timers.mjs';

test('what changed in the field', () => {
  const cases = [
    { sent: '', now: 'A:', change: { backspaces: 0, text: 'A:' } },
    { sent: 'th', now: 'the', change: { backspaces: 0, text: 'e' } },
    { sent: 'teh', now: 'the', change: { backspaces: 2, text: 'he' } },
    { sent: 'word', now: 'wor', change: { backspaces: 1, text: '' } },
    { sent: 'ab', now: 'ab', change: { backspaces: 0, text: '' } },
    { sent: 'é', now: 'éa', change: { backspaces: 0, text: 'a' } },
  ];
  for (const { sent, now, change } of cases) assert.deepEqual(inputChange(sent, now), change, `${sent} -> ${now}`);
});

function rig(answer = 0) {
  const timers = fakeTimers();
  const sent = [];
  const document = { activeElement: null };
  const field = fakeElement({ focus() { document.activeElement = field; } });
  const canvas = fakeElement({ focus() { document.activeElement = canvas; } });
  const button = fakeElement();
  createTyping({ field, button, canvas, document, scope: timers, onGesture: () => {},
    send: (key, code, bits) => { sent.push(key); return answer; } });
  const input = (value, isComposing = false) => { field.value = value; field.dispatch('input', { isComposing }); };
  return { timers, sent, field, canvas, button, document, input };
}

test('text that comes only as input events is typed, and the field emptied', () => {
  const { sent, field, input } = rig();
  input('A:\\');
  assert.deepEqual(sent, ['A', ':', '\\']);
  assert.equal(field.value, '');
  input('7');
  assert.deepEqual(sent.slice(3), ['7']);
});

test('a word the keyboard composes and then corrects is typed over', () => {
  const { sent, field, input, timers } = rig();
  input('t', true);
  input('th', true);
  input('tha', true);
  input('the', true);
  field.dispatch('compositionend', {});
  timers.advance(1);
  assert.deepEqual(sent, ['t', 'h', 'a', 'Backspace', 'e']);
  assert.equal(field.value, '');
  input('d');
  assert.deepEqual(sent.slice(5), ['d'], 'the next word starts afresh');
});

test('key events in the field go as the keyboard\'s; Tab and composing keys do not', () => {
  const { sent, field } = rig();
  const enter = field.dispatch('keydown', { key: 'Enter', code: 'Enter' });
  assert.ok(enter.defaultPrevented);
  field.dispatch('keydown', { key: 'Backspace', code: 'Backspace' });
  const tab = field.dispatch('keydown', { key: 'Tab', code: 'Tab' });
  field.dispatch('keydown', { key: 'Unidentified', code: '', keyCode: 229 });
  field.dispatch('keydown', { key: 'a', code: 'KeyA', isComposing: true });
  assert.deepEqual(sent, ['Enter', 'Backspace']);
  assert.ok(!tab.defaultPrevented, 'the focus may leave the field');
  // A key the guide leaves to the browser (reload) is not kept from it.
  const browsers = rig(BROWSER_DEFAULT);
  assert.ok(!browsers.field.dispatch('keydown', { key: 'F5', code: 'F5' }).defaultPrevented);
});

test('the Keyboard key opens the field and closes it again', () => {
  const { button, field, canvas, document } = rig();
  assert.ok(button.dispatch('pointerdown', {}).defaultPrevented, 'the press keeps the focus');
  button.dispatch('click', {});
  assert.equal(document.activeElement, field);
  button.dispatch('click', {});
  assert.equal(document.activeElement, canvas);
});
