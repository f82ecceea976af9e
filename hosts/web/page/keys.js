// The keyboard: key events go to the guide, as the window's key table reads
// them (hosts/keys), unless a control of the page has the focus or the
// student copies text selected from the page. Keys pressed while the guide
// is loading wait for it. The page's other ways of giving keys (the
// screen's keys, the typing field) send theirs through here too.

export const SHIFT = 1, CTRL = 2, ALT = 4, ALT_GRAPH = 8, META = 16;
// What the guide answers for a key: bits the page acts on.
export const BROWSER_DEFAULT = 1, FULL_SCREEN = 2;

export function modifierBits(event) {
  return (event.shiftKey ? SHIFT : 0) | (event.ctrlKey ? CTRL : 0) | (event.altKey ? ALT : 0) |
    (event.getModifierState && event.getModifierState('AltGraph') ? ALT_GRAPH : 0) |
    (event.metaKey ? META : 0);
}

// Whether the guide may have a key event: its target is the screen or the
// page itself, and it is not the copy of a selection.
export function isGuideKey(event, { canvas, document, selectedText }) {
  const target = event.target;
  if (target && target !== canvas && target !== document.body && target !== document.documentElement)
    return false;
  const copying = (event.ctrlKey || event.metaKey) && (event.key === 'c' || event.key === 'C');
  return !(copying && selectedText.length > 0);
}

// Keys the browser keeps for itself while the guide loads: reload, its
// full screen and its tools, Tab (the focus), and any key with the system's
// modifier.
function browserKeepsEarly(event) { return event.metaKey || /^(F5|F11|F12|Tab)$/.test(event.key); }

// program: { running() -> bool, deliver(key, code, bits) -> answer bits }.
export function createKeys({ canvas, document, selectedText, program, onGesture, toggleFullScreen }) {
  const early = [];

  // A key for the guide from any of the page's ways of giving one (the
  // keyboard, the screen's keys, the typing field): the guide's answer, or
  // null while it loads and the key waits.
  function send(key, code, bits) {
    if (!program.running()) {
      early.push([key, code, bits]);
      return null;
    }
    const answer = program.deliver(key, code, bits);
    if (answer & FULL_SCREEN) toggleFullScreen();
    return answer;
  }

  function onKeyDown(event) {
    if (!isGuideKey(event, { canvas, document, selectedText: selectedText() })) return;
    onGesture();
    const answer = send(event.key, event.code, modifierBits(event));
    if (answer === null ? !browserKeepsEarly(event) : !(answer & BROWSER_DEFAULT)) event.preventDefault();
  }

  // The keys pressed while the guide was loading, in order, once it runs.
  function deliverEarlyKeys() {
    for (const [key, code, bits] of early.splice(0)) program.deliver(key, code, bits);
  }

  return { onKeyDown, send, deliverEarlyKeys };
}
