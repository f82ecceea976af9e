// Handing control to the browser for a while: the program's waits end in a
// sleep here, which a key (or anything else that wakes it) ends early.
// A zero sleep hands over through a message, which browsers do not clamp
// the way they clamp nested timers.

export function createSleeper(scope = globalThis) {
  const channel = new scope.MessageChannel();
  const zeroSleeps = [];
  channel.port1.onmessage = () => { const done = zeroSleeps.shift(); if (done) done(); };
  let wakeUp = null;  // ends the sleep that a key may end

  function sleep(ms, wakeOnKey) {
    return new Promise((resolve) => {
      let timer = 0;
      const done = () => {
        if (wakeUp === done) wakeUp = null;
        scope.clearTimeout(timer);
        resolve();
      };
      if (wakeOnKey) wakeUp = done;
      if (ms > 0) {
        timer = scope.setTimeout(done, ms);
      } else {
        zeroSleeps.push(done);
        channel.port2.postMessage(0);
      }
    });
  }

  function wake() { if (wakeUp) wakeUp(); }

  return { sleep, wake };
}
