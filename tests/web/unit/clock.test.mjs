// Sleeps: a timed one ends on its timer, a zero one through a message, and a
// key ends only the sleep that asked for it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createSleeper } from '../../../hosts/web/page/clock.js';

// A message channel as the page's, which Node's would keep running.
class FakeChannel {
  constructor() {
    this.port1 = { onmessage: null };
    this.port2 = { postMessage: () => setImmediate(() => this.port1.onmessage()) };
  }
}
const scope = { MessageChannel: FakeChannel, setTimeout, clearTimeout };

test('a key ends a sleep that wakes on keys, and no other', async () => {
  const sleeper = createSleeper(scope);
  let ended = false;
  const long = sleeper.sleep(60000, true).then(() => { ended = true; });
  sleeper.wake();
  await long;
  assert.ok(ended);

  let deaf = false;
  const timed = sleeper.sleep(20, false).then(() => { deaf = true; });
  sleeper.wake();
  await new Promise((resolve) => setTimeout(resolve, 0));
  assert.ok(!deaf, 'a key does not end it');
  await timed;
  await sleeper.sleep(0, false);  // a zero sleep ends
});
