// Taps and swipes on the guide's picture, by touch or pen (a mouse click
// only gives the screen the focus, as it always has). A tap goes to the
// program, which knows what is shown where (a menu item, a lettered choice)
// and gives the guide the keys it stands for; a swipe to the left is Page
// Down and to the right Page Up, so the notes turn like a book's pages.

export const TAP_MOVE_PX = 12;   // a finger that moves less than this taps
export const TAP_MS = 600;
export const SWIPE_MIN_PX = 40;  // and one that moves this far sideways swipes
export const SWIPE_MS = 1000;

// What a touch from start to end ({ x, y, t }: CSS pixels, milliseconds)
// was: { tap: true } or { key: 'PageDown' | 'PageUp' }, or null for neither
// (a slow press, a scroll, a diagonal stroke).
export function gestureOf(start, end) {
  const dx = end.x - start.x, dy = end.y - start.y, ms = end.t - start.t;
  if (Math.hypot(dx, dy) < TAP_MOVE_PX) return ms <= TAP_MS ? { tap: true } : null;
  if (Math.abs(dx) >= SWIPE_MIN_PX && Math.abs(dx) >= 2 * Math.abs(dy) && ms <= SWIPE_MS)
    return { key: dx < 0 ? 'PageDown' : 'PageUp' };
  return null;
}

// A point as fractions of a box's width and height, or null outside it.
export function fractionIn(box, x, y) {
  const fx = (x - box.left) / box.width, fy = (y - box.top) / box.height;
  return fx >= 0 && fx < 1 && fy >= 0 && fy < 1 ? { x: fx, y: fy } : null;
}

// program: { tap(xFraction, yFraction), key(key, code) }.
export function createGestures({ canvas, program, now = () => performance.now() }) {
  let start = null;  // the touch under way

  function onPointerDown(event) {
    if (event.pointerType === 'mouse' || !event.isPrimary) return;
    start = { x: event.clientX, y: event.clientY, t: now() };
  }

  function onPointerUp(event) {
    if (!start || !event.isPrimary) return;
    const gesture = gestureOf(start, { x: event.clientX, y: event.clientY, t: now() });
    const from = start;
    start = null;
    if (!gesture) return;
    event.preventDefault();
    if (gesture.key) {
      program.key(gesture.key, gesture.key);
      return;
    }
    const at = fractionIn(canvas.getBoundingClientRect(), from.x, from.y);
    if (at) program.tap(at.x, at.y);
  }

  canvas.addEventListener('pointerdown', onPointerDown);
  canvas.addEventListener('pointerup', onPointerUp);
  canvas.addEventListener('pointercancel', () => { start = null; });
  return { onPointerDown, onPointerUp };
}
