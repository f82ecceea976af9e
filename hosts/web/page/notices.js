// The page's own notices (loading, storage, the guide's end or failure):
// shown in sight, over the top of the view, in a status line that screen
// readers announce. A notice that needs nothing of the student is taken
// away after a while; one that stays (the guide has stopped) is not. The
// last notice is also kept in the page below the screen. A quiet notice
// (the guide is running) only takes the one before it away: it covers
// nothing, and the guide's screen says the rest.

export const NOTICE_SHOWN_MS = 6000;

export function createNotices({ statusElement, keptElement = null, scope = globalThis }) {
  let hideTimer = 0;

  function show(text, { stays = false, quiet = false } = {}) {
    statusElement.textContent = quiet ? '' : text;
    if (keptElement) keptElement.textContent = text;
    scope.clearTimeout(hideTimer);
    if (!stays && !quiet) hideTimer = scope.setTimeout(() => { statusElement.textContent = ''; }, NOTICE_SHOWN_MS);
  }

  return { show };
}
