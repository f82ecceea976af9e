// The guide's keys as buttons on the page, for touch screens: each gives
// the guide the key the keyboard would (through the same key table), and
// held down it repeats as the old PC's keyboard did by default: after half a
// second, then 10.9 times a second. A press on a key keeps the focus where
// it was, so the phone's keyboard stays open over the typing field.

export const REPEAT_DELAY_MS = 500;
export const REPEAT_INTERVAL_MS = 1000 / 10.9;
const CLICK_AFTER_RELEASE_MS = 1000;  // the click that follows a pointer's press is that press

// The buttons' names and the key events they stand for.
export const SCREEN_KEYS = new Map([
  ['Up', ['ArrowUp', 'ArrowUp']], ['Down', ['ArrowDown', 'ArrowDown']],
  ['Left', ['ArrowLeft', 'ArrowLeft']], ['Right', ['ArrowRight', 'ArrowRight']],
  ['Enter', ['Enter', 'Enter']], ['Esc', ['Escape', 'Escape']],
  ['Page Up', ['PageUp', 'PageUp']], ['Page Down', ['PageDown', 'PageDown']],
  ['Space', [' ', 'Space']],
]);

// A key held down: press() at once, again after the delay, then at the rate
// until stop().
export function createRepeater(scope = globalThis) {
  let timer = 0;
  function stop() { scope.clearTimeout(timer); timer = 0; }
  function start(press) {
    stop();
    press();
    const again = () => { press(); timer = scope.setTimeout(again, REPEAT_INTERVAL_MS); };
    timer = scope.setTimeout(again, REPEAT_DELAY_MS);
  }
  return { start, stop };
}

// buttons: the key buttons (data-key names one of SCREEN_KEYS); send(key,
// code, bits); onGesture() on every press.
export function createScreenKeys({ buttons, send, onGesture, scope = globalThis }) {
  const repeater = createRepeater(scope);
  let pressedBy = null;  // the button a pointer holds down

  for (const button of buttons) {
    const [key, code] = SCREEN_KEYS.get(button.dataset.key);
    const press = () => send(key, code, 0);
    const release = () => {
      if (pressedBy !== button) return;
      repeater.stop();
      button.classList.remove('held');
      scope.setTimeout(() => { if (pressedBy === button) pressedBy = null; }, CLICK_AFTER_RELEASE_MS);
    };
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();  // no focus moves, no text is selected
      onGesture();
      pressedBy = button;
      button.classList.add('held');
      if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
      repeater.start(press);
    });
    button.addEventListener('pointerup', release);
    button.addEventListener('pointercancel', release);
    button.addEventListener('lostpointercapture', release);
    // The keyboard's Enter or Space on the button, or a screen reader's
    // activation: one press. A pointer's click has been pressed already.
    button.addEventListener('click', () => {
      if (pressedBy === button) { pressedBy = null; return; }
      onGesture();
      press();
    });
  }
}
