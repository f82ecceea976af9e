// New versions of the site. The service worker (sw.js) keeps each version
// whole and apart, and a page runs one version from its start to its end:
// a newer version found before the program starts is taken at once (the
// page opens again, in it); one found while the program runs is offered,
// and one tap takes it. Before the program starts, its version, the page's
// and the data set's must be one: files of two versions (a site copied
// only part way, a cache on the way that kept old files) are never run
// together.

// How long a page about to start waits for the browser's registration of
// the service worker, for a new version being fetched, and for one it takes.
const WAIT_MS = { install: 3000, take: 5000, register: 2000 };
const RETRIED = 'vellamore-retried-versions';  // in sessionStorage: the versions last seen mixed

export const NEW_VERSION_NOTICE = 'A new version of the guide is ready.';
export const TAKE_LABEL = 'Use the new version';

export class MixedVersions extends Error {
  constructor(versions) {
    super('this site\'s files are of two versions (program ' + versions.program + ', page ' + versions.page +
      ', data ' + versions.data + '), as while it is being updated. Reload the page in a few minutes.');
    this.name = 'MixedVersions';
  }
}

const never = () => new Promise(() => {});

function within(promise, ms, timers) {
  return Promise.race([promise, new Promise((resolve) => timers.setTimeout(() => resolve(null), ms))]);
}

// Resolves once the worker has installed or failed, or after ms.
function installEnds(worker, ms, timers) {
  return within(new Promise((resolve) => {
    const check = () => { if (worker.state !== 'installing') resolve(worker.state); };
    worker.addEventListener('statechange', check);
    check();
  }), ms, timers);
}

export function createUpdates({
  serviceWorker, notices, offerPlace, document, location, sessionStorage, resources, fetch,
  idle = async () => {}, timers = globalThis,
}) {
  const registration = serviceWorker ? serviceWorker.register('sw.js').catch(() => null) : Promise.resolve(null);
  let controlled = Boolean(serviceWorker && serviceWorker.controller);
  let started = false;  // the program runs
  let taking = false;   // this page has asked for the new version
  let button = null;

  function offer(action) {
    notices.show(NEW_VERSION_NOTICE, { stays: true });
    if (!button) {
      button = document.createElement('button');
      button.type = 'button';
      button.textContent = TAKE_LABEL;
      offerPlace.after(button);
    }
    button.onclick = () => { button.disabled = true; action(); };
  }

  // Waits for what the guide is storing, then asks the waiting worker to
  // take over; the page opens again when it has (controllerchange), or
  // after a while in any case.
  async function take(worker) {
    taking = true;
    notices.show('Opening the new version of the guide…');
    await idle();
    worker.postMessage('take');
    timers.setTimeout(() => location.reload(), WAIT_MS.take);
  }

  if (serviceWorker) {
    serviceWorker.addEventListener('controllerchange', () => {
      const hadController = controlled;
      controlled = true;
      if (!hadController) return;  // the first version's worker took this page: the same files
      if (taking || !started) location.reload();
      else offer(() => location.reload());  // another tab took the new version
    });
    registration.then((reg) => {
      if (!reg) return;
      reg.addEventListener('updatefound', () => {
        const worker = reg.installing;
        if (!worker) return;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed' && started && serviceWorker.controller) offer(() => take(worker));
        });
      });
    });
  }

  // Before the program starts: a version that is waiting, or being fetched
  // and ready soon, is taken now. (The registration as it stands: waiting
  // for register() would wait for the browser's check of the server.)
  async function takeWaitingVersion() {
    if (serviceWorker && serviceWorker.controller) {
      const reg = await within(serviceWorker.getRegistration().catch(() => null), WAIT_MS.register, timers);
      if (reg && reg.installing) await installEnds(reg.installing, WAIT_MS.install, timers);
      if (reg && reg.waiting) {
        await take(reg.waiting);
        return never();
      }
    }
    started = true;
  }

  function remembered() {
    try { return sessionStorage.getItem(RETRIED); } catch (e) { return null; }
  }
  // Whether it could be remembered (without, the page is not opened again).
  function remember(value) {
    try {
      if (value === null) sessionStorage.removeItem(RETRIED);
      else sessionStorage.setItem(RETRIED, value);
      return true;
    } catch (e) {
      return false;
    }
  }

  // The program's, the page's and the data set's versions. Mixed ones are
  // fetched again past any cache and the page opened again, once; if they
  // are still mixed, the program does not start.
  async function checkVersions(versions) {
    if (versions.program === versions.page && versions.page === versions.data) {
      remember(null);
      return;
    }
    const seen = JSON.stringify(versions);
    if (remembered() === seen || !remember(seen)) throw new MixedVersions(versions);
    await Promise.all(resources().map((url) => fetch(url, { cache: 'reload' }).catch(() => {})));
    location.reload();
    await never();
  }

  return { checkVersions, takeWaitingVersion };
}
