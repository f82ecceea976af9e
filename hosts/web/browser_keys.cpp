#include "hosts/web/browser_keys.h"

#include <string_view>

namespace con {
namespace {

struct NamedBrowserKey {
  std::string_view key;
  KeyName name;
};

constexpr NamedBrowserKey kNamedKeys[] = {
    {"Enter", KeyName::kEnter},         {"Escape", KeyName::kEscape},
    {"Backspace", KeyName::kBackspace}, {"Tab", KeyName::kTab},
    {"ArrowUp", KeyName::kUp},          {"ArrowDown", KeyName::kDown},
    {"ArrowLeft", KeyName::kLeft},      {"ArrowRight", KeyName::kRight},
    {"PageUp", KeyName::kPgUp},         {"PageDown", KeyName::kPgDn},
    {"Home", KeyName::kHome},           {"End", KeyName::kEnd},
    {"Insert", KeyName::kIns},          {"Delete", KeyName::kDel},
};

bool IsAsciiLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// The number of a function key name "F1".."F12"; 0 for any other.
int FunctionNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int number = 0;
  for (char ch : key.substr(1)) {
    if (ch < '0' || ch > '9') return 0;
    number = number * 10 + (ch - '0');
  }
  return number >= 1 && number <= 12 ? number : 0;
}

// The keypad keys by their place ("Numpad0".."Numpad9", "NumpadDecimal"):
// with Num Lock on they type their digit or point as the key's text.
bool NameKeypadKey(const BrowserKey& event, KeyPress& press) {
  std::string_view code = event.code;
  if (code == "NumpadEnter") {
    press.name = KeyName::kEnter;
    return true;
  }
  if (code == "NumpadDecimal") {
    press.number = -1;
  } else if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' &&
             code[6] <= '9') {
    press.number = code[6] - '0';
  } else {
    return false;
  }
  press.name = KeyName::kKeypad;
  press.num_lock = event.key.size() == 1;  // the key typed its digit or point
  return true;
}

// Letters as the layout has them; a layout whose letter key types another
// script, and Alt on systems where it types symbols, fall back on the key's place.
bool NameLetterOrDigit(const BrowserKey& event, KeyPress& press) {
  const std::string& key = event.key;
  const std::string& code = event.code;
  if (key.size() == 1 && IsAsciiLetter(key[0])) {
    press.name = KeyName::kLetter;
    press.symbol = Lower(key[0]);
  } else if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && IsAsciiLetter(code[3]) &&
             (press.ctrl || press.alt)) {
    press.name = KeyName::kLetter;
    press.symbol = Lower(code[3]);
  } else if (code.size() == 6 && code.compare(0, 5, "Digit") == 0 && code[5] >= '0' &&
             code[5] <= '9') {
    press.name = KeyName::kDigit;
    press.symbol = code[5];
  } else {
    return false;
  }
  return true;
}

// The key's own text: one character (a surrogate pair counts as one), not a
// key name such as "Shift" or "Dead".
bool TypesText(const BrowserKey& event) {
  const std::string& key = event.key;
  if (key.empty() || key.size() > 4) return false;
  auto lead = static_cast<unsigned char>(key[0]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
  return length == key.size();
}

bool LeftToBrowser(const KeyPress& press) {
  if (press.name == KeyName::kFunction)
    return press.number == 5 || press.number == 11 || press.number == 12;
  return press.name == KeyName::kLetter && press.symbol == 'r' && press.ctrl && !press.alt;
}

}  // namespace

KeyPress PressFromBrowser(const BrowserKey& event) {
  KeyPress press;
  press.shift = event.shift;
  // AltGr types the layout's characters; some systems report it as Ctrl+Alt too.
  press.ctrl = event.ctrl && !event.alt_graph;
  press.alt = event.alt && !event.alt_graph;
  if (NameKeypadKey(event, press)) return press;
  for (const NamedBrowserKey& named : kNamedKeys)
    if (named.key == event.key) {
      press.name = named.name;
      return press;
    }
  if (int number = FunctionNumber(event.key)) {
    press.name = KeyName::kFunction;
    press.number = number;
    return press;
  }
  NameLetterOrDigit(event, press);
  return press;
}

BrowserKeyResult KeysFromBrowser(const BrowserKey& event) {
  BrowserKeyResult result;
  if (event.meta) return result;
  KeyPress press = PressFromBrowser(event);
  // Tab and Shift+Tab move the focus between the page's controls, so it can
  // leave the screen; the guide never needs them.
  if (press.name == KeyName::kTab) return result;
  if (IsFullScreenToggle(press)) {
    result.full_screen = true;
    result.browser_default = false;
    return result;
  }
  std::string code = KeyFromPress(press);
  if (!code.empty()) {
    result.keys.push_back(std::move(code));
  } else if (TypesText(event) && !press.ctrl && !press.alt) {
    // Ctrl or Alt with a key that has no code of its own types nothing, as
    // in the window; AltGr types the layout's character.
    result.keys = KeysFromText(event.key);
  }
  result.browser_default = result.keys.empty() || LeftToBrowser(press);
  return result;
}

}  // namespace con
