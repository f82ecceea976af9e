// The page around the guide: it puts together the screen, the keys (the
// keyboard, the screen's keys, the typing field, taps and swipes), the
// sound, the printer, the text for screen readers, the notices and the
// storage (a file each), gives the program (vlmr.js, whose host calls
// window.VlmrPage from hosts/web/js_page.cpp) what it calls, and then starts
// it. Records for tests: window.vlmrTones (every tone the guide asked for:
// its start on the program's clock, when it sounds on the audio clock, or
// -1, and how far ahead of that clock it was scheduled) and window.vlmrKeys
// (every key the guide read).
import { createSleeper } from './clock.js';
import { createGestures } from './gestures.js';
import { createKeys } from './keys.js';
import { createNotices } from './notices.js';
import { createPrinter } from './printing.js';
import { createReader } from './reader.js';
import { createScreen } from './screen.js';
import { createScreenKeys } from './screen_keys.js';
import { createSound } from './sound.js';
import { createStorage } from './storage.js';
import { createTyping } from './typing.js';

const KEY_TEXT_BYTES = 64;  // see web_main.cpp

window.vlmrTones = [];
window.vlmrKeys = [];

const element = (id) => document.getElementById(id);
const canvas = element('screen');
const notices = createNotices({ statusElement: element('status'), keptElement: element('last-notice') });
const screen = createScreen({ canvas, view: element('view'), document });
const reader = createReader({ mirrorElement: element('screen-text'), newsElement: element('screen-news') });
const sound = createSound({ record: (tone) => window.vlmrTones.push(tone) });
const printer = createPrinter({ sheetElement: element('print-sheet'), printPage: () => window.print() });
const storage = createStorage({
  fetch: (url) => window.fetch(url), location, history, notices,
  firstVisit: !(navigator.serviceWorker && navigator.serviceWorker.controller),
});
const sleeper = createSleeper(window);

// ---- the program's life ----------------------------------------------------
let running = false;  // the program takes keys

// Hands a key event to the guide; its answer says whether the browser may
// still act on the key and whether it is the full-screen switch.
function deliver(key, code, bits) {
  const text = Module._vlmr_key_text();
  Module.stringToUTF8(key, text, KEY_TEXT_BYTES);
  Module.stringToUTF8(code, text + KEY_TEXT_BYTES, KEY_TEXT_BYTES);
  const answer = Module._vlmr_key_event(bits);
  sleeper.wake();
  return answer;
}

// A tap on the screen, at fractions of its size: the program gives the
// guide the keys of what is shown there, if any.
function tap(x, y) {
  if (running && Module._vlmr_tap(x, y) > 0) sleeper.wake();
}

const keys = createKeys({
  canvas, document,
  selectedText: () => String(window.getSelection ? window.getSelection() : ''),
  program: { running: () => running, deliver },
  onGesture: sound.start,
  toggleFullScreen: screen.toggleFullScreen,
});
createScreenKeys({ buttons: document.querySelectorAll('.screen-keys [data-key]'), send: keys.send, onGesture: sound.start });
createTyping({ field: element('typing'), button: element('keyboard'), canvas, document, send: keys.send,
  onGesture: sound.start });
createGestures({ canvas, program: { tap, key: keys.send } });

function started() {
  running = true;
  if (!storage.lost()) notices.show('The study guide is running.', { quiet: true });
  keys.deliverEarlyKeys();
}

function ended(code) {
  running = false;
  notices.show('The study guide has ended' + (code ? ' (status ' + code + ')' : '') +
    '. Reload the page to start it again.', { stays: true });
  reader.mirror('The study guide has ended. Reload the page to start it again.');
}

function failed(why) {
  running = false;
  notices.show(why, { stays: true });
  reader.mirror(why);
}

window.VlmrPage = {
  sleep: sleeper.sleep, show: screen.show, mirror: reader.mirror, announce: reader.announce,
  audioNow: sound.now, tone: sound.tone,
  print: printer.print, keyTaken: (bytes) => window.vlmrKeys.push(bytes),
  prepareStorage: storage.prepare, store: storage.store, storeSoon: storage.storeSoon,
  started, ended, failed,
};

window.Module = {
  preRun: [],
  onAbort: (what) => failed('The study guide stopped: ' + what),
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};

window.addEventListener('resize', () => { if (running) Module._vlmr_redraw(); });
document.addEventListener('keydown', keys.onKeyDown);
element('full-screen').addEventListener('click', screen.toggleFullScreen);
canvas.addEventListener('pointerdown', () => canvas.focus());
// Any touch shows the screen's keys; the first tap, like the first key,
// starts the sound (a browser allows it from a gesture's end on).
const touched = (event) => {
  if (event.type === 'touchstart' || event.pointerType === 'touch') document.documentElement.classList.add('touch');
  sound.start();
};
for (const type of ['pointerdown', 'touchstart', 'touchend', 'click'])
  document.addEventListener(type, touched, { capture: true, passive: true });
canvas.focus();
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});

// The program last, once everything it calls is here (index.html has
// already asked for its files, so this costs no time).
const program = document.createElement('script');
program.src = 'vlmr.js';
program.async = true;
document.body.appendChild(program);
