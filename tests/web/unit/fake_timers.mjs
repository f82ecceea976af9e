// A clock of timers for the page's parts in Node: time moves only when told.
export function fakeTimers() {
  let now = 0, next = 1;
  const timers = new Map();
  return {
    setTimeout(run, ms) { timers.set(next, { at: now + ms, run }); return next++; },
    clearTimeout(id) { timers.delete(id); },
    now: () => now,
    // Moves time on by ms, running each timer that comes due, in order.
    advance(ms) {
      const end = now + ms;
      for (;;) {
        let due = null;
        for (const [id, timer] of timers) if (timer.at <= end && (!due || timer.at < due[1].at)) due = [id, timer];
        if (!due) break;
        timers.delete(due[0]);
        now = due[1].at;
        due[1].run();
      }
      now = end;
    },
  };
}

// A minimal element: listeners, dataset, classes, text.
export function fakeElement(extra = {}) {
  const listeners = new Map();
  const classes = new Set();
  return {
    dataset: {}, textContent: '', value: '',
    classList: { add: (c) => classes.add(c), remove: (c) => classes.delete(c), contains: (c) => classes.has(c) },
    addEventListener(type, listener) { (listeners.get(type) || listeners.set(type, []).get(type)).push(listener); },
    dispatch(type, event = {}) {
      const full = { type, defaultPrevented: false, preventDefault() { this.defaultPrevented = true; }, ...event };
      for (const listener of listeners.get(type) || []) listener(full);
      return full;
    },
    ...extra,
  };
}
