// New versions of the site: taken before the program starts, offered with
// one tap while it runs, and files of two versions never run together.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createUpdates, MixedVersions, NEW_VERSION_NOTICE, TAKE_LABEL } from '../../../hosts/web/page/update.js';

const quick = { setTimeout: (run, ms) => setTimeout(run, ms / 30) };  // the waits, 30 times shorter
const pause = (ms = 10) => new Promise((resolve) => setTimeout(resolve, ms));
const settles = async (promise) => Promise.race([promise.then(() => true, () => true), pause(130).then(() => false)]);

function listeners() {
  const handlers = {};
  return {
    addEventListener(type, run) { (handlers[type] = handlers[type] || []).push(run); },
    fire(type) { for (const run of handlers[type] || []) run(); },
  };
}

function worker(state) {
  return { state, messages: [], postMessage(message) { this.messages.push(message); }, ...listeners() };
}

// A page of the site; controlled: whether a service worker gave it its files.
function page({ controlled = true, waiting = null, installing = null, session = new Map() } = {}) {
  const registration = { waiting, installing, ...listeners() };
  const serviceWorker = {
    controller: controlled ? {} : null, register: async () => registration, getRegistration: async () => registration,
    ...listeners(),
  };
  const state = { shown: [], reloads: 0, fetched: [], idled: 0, button: null, registration, serviceWorker };
  const document = {
    createElement: () => ({ click() { this.onclick(); } }),
  };
  const offerPlace = { after: (element) => { state.button = element; } };
  const sessionStorage = session && {
    getItem: (key) => (session.has(key) ? session.get(key) : null),
    setItem: (key, value) => session.set(key, value),
    removeItem: (key) => session.delete(key),
  };
  state.updates = createUpdates({
    serviceWorker, notices: { show: (text) => state.shown.push(text) }, offerPlace, document,
    location: { reload: () => { state.reloads += 1; } }, sessionStorage: sessionStorage || {
      getItem() { throw new Error('denied'); }, setItem() { throw new Error('denied'); }, removeItem() {},
    },
    resources: () => ['http://s/vlmr.js', 'http://s/bundle.json'],
    fetch: async (url, options) => { state.fetched.push([url, options.cache]); return {}; },
    idle: async () => { state.idled += 1; }, timers: quick,
  });
  return state;
}

test('a new version waiting when the program is about to start is taken, and the page opens in it', async () => {
  const waiting = worker('installed');
  const tab = page({ waiting });
  assert.equal(await settles(tab.updates.takeWaitingVersion()), false, 'the program does not start');
  assert.deepEqual(waiting.messages, ['take']);
  assert.equal(tab.idled, 1, 'after what the page stores');
  tab.serviceWorker.fire('controllerchange');
  assert.equal(tab.reloads, 1);
});

test('a new version being fetched then is waited for a little, and taken', async () => {
  const coming = worker('installing');
  const tab = page({ installing: coming });
  const starting = tab.updates.takeWaitingVersion();
  await pause();
  coming.state = 'installed';
  tab.registration.installing = null;
  tab.registration.waiting = coming;
  coming.fire('statechange');
  assert.equal(await settles(starting), false);
  assert.deepEqual(coming.messages, ['take']);

  const slow = page({ installing: worker('installing') });
  assert.equal(await settles(slow.updates.takeWaitingVersion()), true, 'one that takes too long waits for later');
});

test('a new version found while the program runs is offered, and one tap takes it', async () => {
  const tab = page();
  assert.equal(await settles(tab.updates.takeWaitingVersion()), true);
  const coming = worker('installing');
  tab.registration.installing = coming;
  tab.registration.fire('updatefound');
  coming.state = 'installed';
  coming.fire('statechange');
  assert.deepEqual(tab.shown, [NEW_VERSION_NOTICE]);
  assert.equal(tab.button.textContent, TAKE_LABEL);
  assert.deepEqual(coming.messages, [], 'nothing without the tap');
  tab.button.click();
  await pause();
  assert.deepEqual(coming.messages, ['take']);
  tab.serviceWorker.fire('controllerchange');
  assert.equal(tab.reloads, 1);
});

test('when another page takes the new version, this one opens again or offers to', async () => {
  const loading = page();
  loading.serviceWorker.fire('controllerchange');
  assert.equal(loading.reloads, 1, 'a page whose program has not started opens again at once');

  const running = page();
  await running.updates.takeWaitingVersion();
  running.serviceWorker.fire('controllerchange');
  assert.equal(running.reloads, 0, 'a running guide is not cut short');
  assert.deepEqual(running.shown, [NEW_VERSION_NOTICE]);
  running.button.click();
  assert.equal(running.reloads, 1);

  const first = page({ controlled: false });
  first.serviceWorker.fire('controllerchange');
  assert.equal(first.reloads, 0, 'the first worker taking a page brings no new files');
  assert.deepEqual(first.shown, []);
  assert.equal(await settles(first.updates.takeWaitingVersion()), true);
});

test('the program, the page and the data set of two versions are never run together', async () => {
  const same = page();
  await same.updates.checkVersions({ program: 'v2', page: 'v2', data: 'v2' });
  assert.equal(same.reloads, 0);

  const session = new Map();
  const mixed = { program: 'v2', page: 'v2', data: 'v1' };
  const first = page({ session });
  assert.equal(await settles(first.updates.checkVersions(mixed)), false, 'the program does not start');
  assert.deepEqual(first.fetched, [['http://s/vlmr.js', 'reload'], ['http://s/bundle.json', 'reload']]);
  assert.equal(first.reloads, 1, 'fetched again past the caches, the page opens again');

  const again = page({ session });
  await assert.rejects(again.updates.checkVersions(mixed), (error) => error instanceof MixedVersions &&
    /two versions/.test(error.message) && /Reload the page in a few minutes/.test(error.message));
  assert.equal(again.reloads, 0, 'only once');
  await again.updates.checkVersions({ program: 'v2', page: 'v2', data: 'v2' });
  assert.equal(session.size, 0, 'once the site is whole, a later mix is tried again');

  const noSession = page({ session: null });
  await assert.rejects(noSession.updates.checkVersions(mixed), MixedVersions);
  assert.equal(noSession.reloads, 0, 'without a record of the try, no endless reloading');
});
