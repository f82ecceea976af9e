// The screen as text for screen readers: the whole screen, exactly as the
// headless runner's `show` prints it, to read, select and copy.

export function createReader({ mirrorElement }) {
  function mirror(text) { mirrorElement.textContent = text; }
  return { mirror };
}
