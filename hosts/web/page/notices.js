// The page's own notices (loading, storage, the guide's end or failure),
// in the status line that screen readers announce.

export function createNotices({ statusElement }) {
  function show(text) { statusElement.textContent = text; }
  return { show };
}
