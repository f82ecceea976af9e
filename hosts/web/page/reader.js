// The screen for screen readers: the whole screen as text, exactly as the
// headless runner's `show` prints it, to read, select and copy (not a live
// region: it is never read out by itself); and a short polite live region
// that says what changed (the highlighted item, a new screen's title and
// what it asks), emptied again after a while so it is no stale part of the
// page.

export const NEWS_KEPT_MS = 5000;

export function createReader({ mirrorElement, newsElement, scope = globalThis }) {
  let clearTimer = 0;

  function mirror(text) { mirrorElement.textContent = text; }

  // The same words twice in a row are still news: they are told apart by a
  // trailing no-break space, which screen readers do not say.
  function announce(words) {
    const now = newsElement.textContent === words ? words + '\u00a0' : words;
    newsElement.textContent = now;
    scope.clearTimeout(clearTimer);
    clearTimer = scope.setTimeout(() => { newsElement.textContent = ''; }, NEWS_KEPT_MS);
  }

  return { mirror, announce };
}
