// The page's side of the web host (hosts/web/js_page.cpp calls it): the
// canvas, keys, Web Audio, the print dialog, the text mirror, the browser's
// storage and the service worker. Records for tests: window.vlmrTones (every
// tone the guide asked for: its start on the program's clock, when it sounds
// on the audio clock, or -1, and how far ahead of that clock it was
// scheduled) and window.vlmrKeys (every key the guide read).
'use strict';

window.vlmrTones = [];
window.vlmrKeys = [];

const VlmrPage = (() => {
  const WORK = '/vellamore';    // the working folder, kept in IndexedDB
  const BUNDLE = '/bundle';     // the bundled data set, fetched when the folder needs it
  const STAMP = '/.bundle';     // the version of the data set the folder was brought up to
  const AMPLITUDE = 0.25;       // of the square wave, as the window's
  const RAMP_S = 0.0015;        // fade in and out, so notes do not click
  const KEY_TEXT_BYTES = 64;    // see web_main.cpp
  const SHIFT = 1, CTRL = 2, ALT = 4, ALT_GRAPH = 8, META = 16;
  const BROWSER_DEFAULT = 1, FULL_SCREEN = 2;

  const canvas = document.getElementById('screen');
  const area = document.getElementById('screen-area');
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(640, 400);
  const mirrorText = document.getElementById('screen-text');
  const status = document.getElementById('status');
  let audio = null;
  let wake = null;      // ends the program's sleep early when a key comes
  let running = false;  // the program takes keys
  const earlyKeys = []; // keys pressed while the guide was loading
  // The bundled data set's list, asked for while the program loads; on a
  // first visit (no service worker has the site yet) its files too, which
  // the working folder will be made from.
  const bundleList = fetch('bundle.json').then((response) => {
    if (!response.ok) throw new Error('bundle.json: ' + response.status);
    return response.json();
  });
  bundleList.catch(() => {});
  const bundleFiles = new Map();
  if (!(navigator.serviceWorker && navigator.serviceWorker.controller)) {
    bundleList.then((bundle) => {
      for (const file of bundle.files) if (!bundleFiles.has(file)) bundleFiles.set(file, fetchBundleFile(file));
    }, () => {});
  }

  function fetchBundleFile(file) {
    const reply = fetch('package/' + file).then(async (response) => {
      if (!response.ok) throw new Error(file + ': ' + response.status);
      return new Uint8Array(await response.arrayBuffer());
    });
    reply.catch(() => {});
    return reply;
  }

  // ---- the screen ------------------------------------------------------------
  // As large as the page allows at 4:3, centred, in whole CSS pixels.
  function layout() {
    const w = area.clientWidth, h = area.clientHeight;
    let shownW = w, shownH = h;
    if (w * 480 > h * 640) shownW = Math.floor(h * 640 / 480);
    else shownH = Math.floor(w * 480 / 640);
    canvas.style.width = shownW + 'px';
    canvas.style.height = shownH + 'px';
  }

  function show(rgba) {
    image.data.set(rgba);
    context.putImageData(image, 0, 0);
  }

  function mirror(text) { mirrorText.textContent = text; }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (area.requestFullscreen) area.requestFullscreen().catch(() => {});
    canvas.focus();
  }

  // ---- time ------------------------------------------------------------------
  // A zero sleep hands over through a message, which browsers do not clamp
  // the way they clamp nested timers.
  const channel = new MessageChannel();
  const zeroSleeps = [];
  channel.port1.onmessage = () => { const done = zeroSleeps.shift(); if (done) done(); };

  function sleep(ms, wakeOnKey) {
    return new Promise((resolve) => {
      let timer = 0;
      const done = () => {
        if (wake === done) wake = null;
        clearTimeout(timer);
        resolve();
      };
      if (wakeOnKey) wake = done;
      if (ms > 0) {
        timer = setTimeout(done, ms);
      } else {
        zeroSleeps.push(done);
        channel.port2.postMessage(0);
      }
    });
  }

  // ---- keys --------------------------------------------------------------------
  function modifiers(event) {
    return (event.shiftKey ? SHIFT : 0) | (event.ctrlKey ? CTRL : 0) | (event.altKey ? ALT : 0) |
      (event.getModifierState && event.getModifierState('AltGraph') ? ALT_GRAPH : 0) |
      (event.metaKey ? META : 0);
  }

  // Hands a key event to the guide; its answer says whether the browser may
  // still act on the key and whether it is the full-screen switch.
  function deliver(key, code, bits) {
    const text = Module._vlmr_key_text();
    Module.stringToUTF8(key, text, KEY_TEXT_BYTES);
    Module.stringToUTF8(code, text + KEY_TEXT_BYTES, KEY_TEXT_BYTES);
    const answer = Module._vlmr_key_event(bits);
    if (wake) wake();
    return answer;
  }

  // Keys belong to the guide unless a control of the page has the focus, or
  // the student copies text selected from the page.
  function onKeyDown(event) {
    const target = event.target;
    if (target && target !== canvas && target !== document.body && target !== document.documentElement)
      return;
    const selected = String(window.getSelection && window.getSelection()).length > 0;
    if (selected && (event.ctrlKey || event.metaKey) && (event.key === 'c' || event.key === 'C')) return;
    startAudio();
    if (!running) {
      earlyKeys.push([event.key, event.code, modifiers(event)]);
      if (!event.metaKey && !/^F(5|11|12)$/.test(event.key)) event.preventDefault();
      return;
    }
    const answer = deliver(event.key, event.code, modifiers(event));
    if (!(answer & BROWSER_DEFAULT)) event.preventDefault();
    if (answer & FULL_SCREEN) toggleFullScreen();
  }

  function keyTaken(bytes) { window.vlmrKeys.push(bytes); }

  // ---- sound ---------------------------------------------------------------------
  // Browsers let a page sound only after a gesture: the first key starts it.
  // The sound device sleeps a while after the last tone, as the window's
  // does, so a guide that waits costs next to nothing; a tone wakes it, and
  // the audio clock, which stands still meanwhile, goes on from where it was.
  const AUDIO_REST_MS = 2000;
  let audioRest = 0;

  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) {
      try { audio = new Context({ latencyHint: 'interactive' }); } catch (e) { audio = null; return; }
      keepAudioAwake(0);
    }
  }

  function keepAudioAwake(endTime) {
    if (audio.state === 'suspended') audio.resume().catch(() => {});
    clearTimeout(audioRest);
    const left = Math.max(0, endTime - audio.currentTime) * 1000;
    audioRest = setTimeout(() => { if (audio.state === 'running') audio.suspend().catch(() => {}); },
      left + AUDIO_REST_MS);
  }

  function audioNow() { return audio && audio.state !== 'closed' ? audio.currentTime : -1; }

  // A square wave that rises over 1.5 ms from its start and falls over the
  // same from its end, so its length at half level is exact; a tone shorter
  // than the ramp rises only as far as it can, and falls as far.
  function tone(start, when, frequency, duration) {
    window.vlmrTones.push({ start, when, frequency, duration, ahead: audio ? when - audio.currentTime : null });
    if (when < 0 || !audio) return;
    const oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = frequency;
    const envelope = audio.createGain();
    const rise = Math.min(RAMP_S, duration);
    const peak = AMPLITUDE * rise / RAMP_S;
    envelope.gain.setValueAtTime(0, when);
    envelope.gain.linearRampToValueAtTime(peak, when + rise);
    envelope.gain.setValueAtTime(peak, when + duration);
    envelope.gain.linearRampToValueAtTime(0, when + duration + rise);
    oscillator.connect(envelope).connect(audio.destination);
    oscillator.start(when);
    oscillator.stop(when + duration + rise);
    keepAudioAwake(when + duration + rise);
  }

  // ---- printing --------------------------------------------------------------------
  // One print dialog a sheet, the sheet as monospaced text (see page.css).
  function print(sheet) {
    document.getElementById('print-sheet').textContent = sheet;
    try { window.print(); } catch (e) { /* no printing here: not the guide's failure */ }
  }

  // ---- storage ------------------------------------------------------------------------
  function syncfs(FS, populate) {
    return new Promise((resolve, reject) => FS.syncfs(populate, (error) => (error ? reject(error) : resolve())));
  }

  function removeContents(FS, folder) {
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) {
        removeContents(FS, path);
        FS.rmdir(path);
      } else {
        FS.unlink(path);
      }
    }
  }

  function makeFolders(FS, path) {
    let sofar = '';
    for (const part of path.split('/').slice(1, -1)) {
      sofar += '/' + part;
      try { FS.mkdir(sofar); } catch (e) { /* there already */ }
    }
  }

  function readStamp(FS) {
    try { return FS.readFile(WORK + STAMP, { encoding: 'utf8' }); } catch (e) { return null; }
  }

  // The working folder from IndexedDB; on the first visit, after ?reset
  // (which empties it first) or with a new data set on the site, the bundled
  // data set is fetched for main() to bring the folder up to date from.
  let storageLost = false;  // the browser keeps nothing for this page

  async function prepareStorage(FS, IDBFS) {
    FS.mkdir(WORK);
    FS.mount(IDBFS, {}, WORK);
    try {
      await syncfs(FS, true);
    } catch (e) {
      storageLost = true;
      status.textContent = 'This browser keeps no storage for this page: your changes last until you close it.';
    }
    const params = new URLSearchParams(location.search);
    if (params.has('reset')) {
      removeContents(FS, WORK);
      params.delete('reset');
      const query = params.toString();
      history.replaceState(null, '', location.pathname + (query ? '?' + query : '') + location.hash);
    }
    const bundle = await bundleList;
    if (readStamp(FS) === bundle.version) return;
    FS.mkdir(BUNDLE);
    await Promise.all(bundle.files.map(async (file) => {
      const bytes = await (bundleFiles.get(file) || fetchBundleFile(file));
      const path = BUNDLE + '/' + file;
      makeFolders(FS, path);
      FS.writeFile(path, bytes);
    }));
    bundleFiles.clear();
    FS.writeFile(BUNDLE + STAMP, bundle.version);
  }

  // A save: the working folder goes to IndexedDB before the guide goes on
  // (store), or while it goes on (storeSoon: the folder freshly brought up to
  // date from the bundle, which a later visit would make again). One at a
  // time, in order.
  let storing = Promise.resolve();

  function storeSoon(FS) {
    if (storageLost) return storing;
    storing = storing.then(() => syncfs(FS, false)).catch((e) => {
      status.textContent = 'Your changes could not be stored: ' + e;
    });
    return storing;
  }

  async function store(FS) { await storeSoon(FS); }

  // ---- the program's life -------------------------------------------------------------
  function started() {
    running = true;
    if (!storageLost) status.textContent = 'The study guide is running.';
    for (const [key, code, bits] of earlyKeys.splice(0)) deliver(key, code, bits);
  }

  function ended(code) {
    running = false;
    status.textContent = 'The study guide has ended' + (code ? ' (status ' + code + ')' : '') +
      '. Reload the page to start it again.';
    mirror('The study guide has ended. Reload the page to start it again.');
  }

  function failed(why) {
    running = false;
    status.textContent = why;
    mirror(why);
  }

  window.Module = {
    preRun: [],
    onAbort: (what) => failed('The study guide stopped: ' + what),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  layout();
  window.addEventListener('resize', () => { layout(); if (running) Module._vlmr_redraw(); });
  document.addEventListener('keydown', onKeyDown);
  document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
  canvas.addEventListener('pointerdown', () => { startAudio(); canvas.focus(); });
  canvas.focus();
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});

  return {
    sleep, show, mirror, audioNow, tone, print, keyTaken, prepareStorage, store, storeSoon, started, ended,
    failed,
  };
})();
