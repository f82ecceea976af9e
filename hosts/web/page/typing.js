// The typing field: the Keyboard key gives it the focus, so a phone or
// tablet opens its own keyboard, and what is typed there goes to the guide
// as keys (letters, digits, Backspace, Enter). A key event with a key of its
// own goes as the keyboard's; text that arrives only as input events (a
// phone keyboard's words, dictation) is compared with what was sent before,
// so a word the keyboard changes while it is being composed is typed over
// with Backspace. The field is emptied once a piece of text is complete.

import { BROWSER_DEFAULT, modifierBits } from './keys.js';

// From the field's text as it was sent to the text it holds now: how many
// characters to take back, and what to type.
export function inputChange(sent, now) {
  let same = 0;
  const a = [...sent], b = [...now];
  while (same < a.length && same < b.length && a[same] === b[same]) ++same;
  return { backspaces: a.length - same, text: b.slice(same).join('') };
}

// Key events of the field that carry no key of their own: the text comes
// as input events instead.
function composing(event) {
  return event.isComposing || event.key === 'Unidentified' || event.key === 'Process' || event.keyCode === 229;
}

// send(key, code, bits) -> the guide's answer, or null while it loads (keys.js).
export function createTyping({ field, button, canvas, document, send, onGesture, scope = globalThis }) {
  let sent = '';
  const reset = () => { field.value = ''; sent = ''; };

  field.addEventListener('keydown', (event) => {
    if (composing(event) || event.key === 'Tab') return;
    onGesture();
    const answer = send(event.key, event.code, modifierBits(event));
    if (answer === null || !(answer & BROWSER_DEFAULT)) event.preventDefault();
  });

  field.addEventListener('input', (event) => {
    const change = inputChange(sent, field.value);
    for (let i = 0; i < change.backspaces; ++i) send('Backspace', 'Backspace', 0);
    for (const ch of change.text) send(ch === '\n' ? 'Enter' : ch, '', 0);
    sent = field.value;
    if (!event.isComposing) reset();
  });
  // Once a composed word is complete (after any input event that ends it).
  field.addEventListener('compositionend', () => scope.setTimeout(reset, 0));
  field.addEventListener('blur', reset);

  // The Keyboard key opens the field, and closes it again.
  button.addEventListener('pointerdown', (event) => event.preventDefault());
  button.addEventListener('click', () => {
    onGesture();
    if (document.activeElement === field) canvas.focus();
    else field.focus();
  });

  return { reset };
}
