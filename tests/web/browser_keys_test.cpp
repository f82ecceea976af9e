// The browser's key events become the same key strings as the window's.
#include "hosts/web/browser_keys.h"

#include <gtest/gtest.h>

namespace con {
namespace {

// Checks how a browser key event turns into the key strings the programs read, and whether the
// browser may still act on it. Event builds a BrowserKey from a table row, and KeysFromBrowser
// answers with the keys to deliver, a browser_default flag and a full_screen flag, each tested on
// its own. Extended keys are a zero byte followed by a code, which Ext puts together from a
// counted string because a literal would end at the zero.
std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// Separate bits, so that a row can hold several modifiers down at once.
enum Mods { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4, kAltGr = 8, kMeta = 16 };

BrowserKey Event(const char* key, const char* code, int mods) {
  BrowserKey event;
  event.key = key;
  event.code = code;
  // The masked value is any nonzero bit, such as 16 for meta, and becomes true on assignment to a
  // bool.
  event.shift = mods & kShift;
  event.ctrl = mods & kCtrl;
  event.alt = mods & kAlt;
  event.alt_graph = mods & kAltGr;
  event.meta = mods & kMeta;
  return event;
}

TEST(BrowserKeys, KeyEventsGiveTheWindowsKeys) {
  struct Case {
    const char* name;
    const char* key;
    const char* code;
    int mods;
    std::vector<std::string> expected;
  } cases[] = {
      {"Enter", "Enter", "Enter", kNone, {"\r"}},
      {"keypad Enter", "Enter", "NumpadEnter", kNone, {"\r"}},
      {"Esc", "Escape", "Escape", kNone, {"\x1b"}},
      {"Backspace", "Backspace", "Backspace", kNone, {"\b"}},
      {"Tab moves the focus, no key", "Tab", "Tab", kNone, {}},
      {"Shift+Tab moves it back, no key", "Tab", "Tab", kShift, {}},
      {"Ctrl+S (the games' sound key)", "s", "KeyS", kCtrl, {"\x13"}},
      {"Ctrl+Shift+S", "S", "KeyS", kCtrl | kShift, {"\x13"}},
      {"Ctrl+A", "a", "KeyA", kCtrl, {"\x01"}},
      {"Up", "ArrowUp", "ArrowUp", kNone, {Ext(72)}},
      {"Down", "ArrowDown", "ArrowDown", kNone, {Ext(80)}},
      {"Left", "ArrowLeft", "ArrowLeft", kNone, {Ext(75)}},
      {"Right", "ArrowRight", "ArrowRight", kNone, {Ext(77)}},
      {"PgUp", "PageUp", "PageUp", kNone, {Ext(73)}},
      {"PgDn", "PageDown", "PageDown", kNone, {Ext(81)}},
      {"Home", "Home", "Home", kNone, {Ext(71)}},
      {"End", "End", "End", kNone, {Ext(79)}},
      {"Ins", "Insert", "Insert", kNone, {Ext(82)}},
      {"Del", "Delete", "Delete", kNone, {Ext(83)}},
      {"F1", "F1", "F1", kNone, {Ext(59)}},
      {"F10", "F10", "F10", kNone, {Ext(68)}},
      {"F11", "F11", "F11", kNone, {Ext(133)}},
      {"F12", "F12", "F12", kNone, {Ext(134)}},
      {"keypad 8, Num Lock off", "ArrowUp", "Numpad8", kNone, {Ext(72)}},
      {"keypad 3, Num Lock off", "PageDown", "Numpad3", kNone, {Ext(81)}},
      {"keypad 0, Num Lock off", "Insert", "Numpad0", kNone, {Ext(82)}},
      {"keypad point, Num Lock off", "Delete", "NumpadDecimal", kNone, {Ext(83)}},
      {"keypad 5, Num Lock off", "Clear", "Numpad5", kNone, {}},
      {"keypad 8, Num Lock on", "8", "Numpad8", kNone, {"8"}},
      {"keypad point, Num Lock on", ".", "NumpadDecimal", kNone, {"."}},
      {"a letter", "a", "KeyA", kNone, {"a"}},
      {"Shift+letter", "A", "KeyA", kShift, {"A"}},
      {"Space", " ", "Space", kNone, {" "}},
      {"a digit", "5", "Digit5", kNone, {"5"}},
      {"Shift+digit", "!", "Digit1", kShift, {"!"}},
      {"a letter with an accent", "\xC3\xA9", "Digit2", kNone, {"\x82"}},
      {"a character code page 437 lacks", "\xE2\x82\xAC", "KeyE", kAltGr | kCtrl | kAlt, {}},
      {"AltGr types the layout's character", "\xC3\xA4", "KeyQ", kAltGr | kCtrl | kAlt, {"\x84"}},
      {"Alt+A", "a", "KeyA", kAlt, {Ext(30)}},
      {"Alt+M", "m", "KeyM", kAlt, {Ext(50)}},
      {"Alt+Shift+H", "H", "KeyH", kAlt | kShift, {Ext(35)}},
      {"Alt+letter typing a symbol (the key's place counts)", "\xC3\xA5", "KeyA", kAlt, {Ext(30)}},
      {"Alt+1", "1", "Digit1", kAlt, {Ext(120)}},
      {"Alt+0", "0", "Digit0", kAlt, {Ext(129)}},
      {"Ctrl+digit types nothing", "1", "Digit1", kCtrl, {}},
      {"Shift alone", "Shift", "ShiftLeft", kShift, {}},
      {"a dead key", "Dead", "BracketLeft", kNone, {}},
      {"the system key belongs to the browser", "c", "KeyC", kMeta, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeysFromBrowser(Event(c.key, c.code, c.mods)).keys, c.expected) << c.name;
}

TEST(BrowserKeys, TheGuidesKeysAreKeptFromTheBrowserButReloadAndItsToolsAreNot) {
  struct Case {
    const char* name;
    const char* key;
    const char* code;
    int mods;
    bool browser_default;
  } cases[] = {
      {"F1 (help)", "F1", "F1", kNone, false},
      {"Tab (the focus leaves the screen)", "Tab", "Tab", kNone, true},
      {"Shift+Tab (the focus leaves the screen)", "Tab", "Tab", kShift, true},
      {"Backspace (back)", "Backspace", "Backspace", kNone, false},
      {"Ctrl+S (save the page)", "s", "KeyS", kCtrl, false},
      {"Down (scroll)", "ArrowDown", "ArrowDown", kNone, false},
      {"Space (scroll)", " ", "Space", kNone, false},
      {"PgDn (scroll)", "PageDown", "PageDown", kNone, false},
      {"F5 (reload)", "F5", "F5", kNone, true},
      {"Ctrl+R (reload)", "r", "KeyR", kCtrl, true},
      {"F11 (the browser's full screen)", "F11", "F11", kNone, true},
      {"F12 (developer tools)", "F12", "F12", kNone, true},
      {"Shift alone", "Shift", "ShiftLeft", kShift, true},
      {"Ctrl+digit (a tab)", "1", "Digit1", kCtrl, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeysFromBrowser(Event(c.key, c.code, c.mods)).browser_default, c.browser_default)
        << c.name;
}

TEST(BrowserKeys, AltEnterSwitchesFullScreenAndIsNoKey) {
  BrowserKeyResult result = KeysFromBrowser(Event("Enter", "Enter", kAlt));
  EXPECT_TRUE(result.full_screen);
  // The browser must not act on this event, though no key comes of it; an empty key list does not
  // by itself mean the event is passed on.
  EXPECT_FALSE(result.browser_default);
  EXPECT_TRUE(result.keys.empty());
  // With Ctrl also down the combination is no longer the full-screen switch.
  EXPECT_FALSE(KeysFromBrowser(Event("Enter", "Enter", kAlt | kCtrl)).full_screen);
}

}  // namespace
}  // namespace con
