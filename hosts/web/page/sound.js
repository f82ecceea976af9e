// The tone speaker through Web Audio: the window's square wave with its
// fades. Browsers let a page sound only after a gesture, so the first key
// (or tap) starts it. The sound device sleeps a while after the last tone,
// as the window's does, so a guide that waits costs next to nothing; a tone
// wakes it, and the audio clock, which stands still meanwhile, goes on from
// where it was.

export const AMPLITUDE = 0.25;    // of the square wave, as the window's
export const RAMP_S = 0.0015;     // fade in and out, so notes do not click
export const AUDIO_REST_MS = 2000;
// The longest the audio clock is carried on past its last step: a little
// more than a step (a render callback, about 10 ms).
export const MAX_CARRY_S = 0.02;

// Where the audio clock stands now, to the millisecond. The context's
// currentTime moves in steps, one render callback at a time; its output
// timestamp tells the page time of the last step, so the clock is carried on
// from it by the time since (at most MAX_CARRY_S, for a context that stands
// still). Without a timestamp it is currentTime as it stands.
export function audioClock(currentTime, timestamp, pageNowMs) {
  if (!timestamp || !(timestamp.contextTime > 0) || !(timestamp.performanceTime > 0)) return currentTime;
  const since_s = Math.max(0, pageNowMs - timestamp.performanceTime) / 1000;
  return currentTime + Math.min(since_s, MAX_CARRY_S);
}

// When a time of the audio clock is heard, in page time (ms), from the output
// timestamp; null without one.
export function heardAt(when, timestamp) {
  if (!timestamp || !(timestamp.contextTime > 0) || !(timestamp.performanceTime > 0)) return null;
  return timestamp.performanceTime + (when - timestamp.contextTime) * 1000;
}

// A tone rises over RAMP_S from its start and falls over the same from its
// end, so its length at half level is exact; a tone shorter than the ramp
// rises only as far as it can, and falls as far. The gain's points, in
// order: [time, level] pairs: silent, risen, held to the end, fallen.
export function envelope(when, duration) {
  const rise = Math.min(RAMP_S, duration);
  const peak = AMPLITUDE * rise / RAMP_S;
  return {
    points: [[when, 0], [when + rise, peak], [when + duration, peak], [when + duration + rise, 0]],
    end: when + duration + rise,
  };
}

export function createSound({ scope = globalThis, record = () => {} } = {}) {
  let audio = null;
  let restTimer = 0;  // lets the device sleep after the last tone

  // A context made at a touch's start may wait for its end, the gesture a
  // browser allows sound from: a context that has never run is resumed then.
  function start() {
    if (audio) {
      if (audio.state === 'suspended' && audio.currentTime === 0) audio.resume().catch(() => {});
      return;
    }
    const Context = scope.AudioContext || scope.webkitAudioContext;
    if (!Context) return;
    try { audio = new Context({ latencyHint: 'interactive' }); } catch (e) { audio = null; return; }
    keepAwake(0);
  }

  function keepAwake(endTime) {
    if (audio.state === 'suspended') audio.resume().catch(() => {});
    scope.clearTimeout(restTimer);
    const left = Math.max(0, endTime - audio.currentTime) * 1000;
    restTimer = scope.setTimeout(() => { if (audio.state === 'running') audio.suspend().catch(() => {}); },
      left + AUDIO_REST_MS);
  }

  const timestamp = () => (audio.getOutputTimestamp ? audio.getOutputTimestamp() : null);

  // The audio clock in seconds, or -1 while there is no sound.
  function now() {
    if (!audio || audio.state === 'closed') return -1;
    return audioClock(audio.currentTime, timestamp(), scope.performance.now());
  }

  // Each tone is recorded with how far ahead of the audio clock it was
  // scheduled and, where the output timestamp tells, when it is heard.
  function tone(start, when, frequency, duration) {
    record({ start, when, frequency, duration, ahead: audio ? when - audio.currentTime : null,
      heardAt: audio ? heardAt(when, timestamp()) : null });
    if (when < 0 || !audio) return;
    const oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = frequency;
    const gain = audio.createGain();
    const shape = envelope(when, duration);
    const [silent, risen, held, fallen] = shape.points;
    gain.gain.setValueAtTime(silent[1], silent[0]);
    gain.gain.linearRampToValueAtTime(risen[1], risen[0]);
    gain.gain.setValueAtTime(held[1], held[0]);
    gain.gain.linearRampToValueAtTime(fallen[1], fallen[0]);
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(when);
    oscillator.stop(shape.end);
    keepAwake(shape.end);
  }

  return { start, now, tone };
}
