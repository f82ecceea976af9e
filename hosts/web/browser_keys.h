// The browser's key events in terms of the key table the window uses: a
// KeyboardEvent's key, code and modifiers become a KeyPress, and from it the
// guide's key strings, exactly as the window gives them.
#pragma once

#include <string>
#include <vector>

#include "hosts/keys/key_table.h"

namespace con {

// The fields of a KeyboardEvent the guide looks at.
struct BrowserKey {
  std::string key;   // KeyboardEvent.key: "a", "A", "Enter", "ArrowUp", "F1", "é"...
  std::string code;  // KeyboardEvent.code: "KeyA", "Numpad8", "Digit1"...
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool alt_graph = false;  // getModifierState("AltGraph"): Alt that types characters
  bool meta = false;
};

struct BrowserKeyResult {
  std::vector<std::string> keys;  // for the guide, in order
  bool full_screen = false;       // Alt+Enter: the page's own full-screen switch
  bool browser_default = true;    // the browser may still do what it does with the key
};

KeyPress PressFromBrowser(const BrowserKey& event);

// What a key event means. The guide's keys are kept from the browser (F1,
// Backspace, Ctrl+S, the arrows...), except reload (F5, Ctrl+R), the
// browser's full screen (F11) and its developer tools (F12), which the guide
// gets as the window gives them but the browser still acts on. Tab (with any
// modifier) and keys with the system key (Meta) belong to the browser alone,
// so the focus can always leave the screen.
BrowserKeyResult KeysFromBrowser(const BrowserKey& event);

}  // namespace con
